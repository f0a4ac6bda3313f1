import QtQuick
import Blinkwerk.Native

// The tab bar of the six tabs.
Item {
    id: bar
    property var labels: []
    property var icons: []
    property int currentIndex: 0
    signal tabClicked(int index)
    implicitHeight: Theme.u(App.geraeteKlasse === "tablet" ? 130 : 110)

    Rectangle {
        anchors.fill: parent
        color: Theme.chrome
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: Math.max(1, Theme.u(1)); color: Theme.divider }
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: bar.labels.length
            delegate: Item {
                objectName: "tab" + (index + 1)
                width: bar.width / bar.labels.length
                height: bar.height
                readonly property bool selected: index === bar.currentIndex
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.u(4)
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.u(App.geraeteKlasse === "tablet" ? 56 : 46)
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: Theme.icon(bar.icons[index] + (selected ? "_aktiv" : ""))
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bar.labels[index]
                        color: selected ? Theme.primary : Theme.textSecondary
                        font.family: selected ? Theme.fontBold : Theme.fontRegular
                        font.pixelSize: Theme.u(App.style("TabBar", "fontSize") || 16)
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: bar.tabClicked(index) }
            }
        }
    }
}
