pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The tab bar of the six tabs, in one row with every tab built. The bar is
// one rectangle in the chrome colour; each tab draws the border graphic of
// its skin and state (the first tab has a skin of its own, the others
// share one) under its icon and label.
Item {
    id: bar
    property var labels: []
    property var icons: []
    property int currentIndex: 0
    signal tabClicked(int index)
    readonly property bool tablet: App.geraeteKlasse === "tablet"
    readonly property real backgroundAlpha: 1
    implicitHeight: Theme.u(tablet ? 130 : 110)

    Rectangle {
        anchors.fill: parent
        color: Theme.chrome
        opacity: bar.backgroundAlpha
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(1, Theme.u(1))
        color: Theme.divider
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: bar.labels.length
            delegate: Item {
                id: tab
                required property int index
                objectName: "tab" + (index + 1)
                width: bar.width / bar.labels.length
                height: bar.height
                readonly property bool selected: tab.index === bar.currentIndex
                readonly property bool pressed: mouse.pressed

                Image {
                    anchors.fill: parent
                    source: "qrc:/skins/" + Skins.tabGraphic(tab.index, tab.pressed, tab.selected) + ".svg"
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.Stretch
                }
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.u(bar.tablet ? 6 : 4)
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.u(bar.tablet ? 56 : 46)
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: Theme.icon(bar.icons[tab.index] + (tab.selected ? "_aktiv" : ""))
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bar.labels[tab.index]
                        color: tab.selected ? Theme.primaryDark : Theme.textSecondary
                        font.family: tab.selected ? Theme.fontBold : Theme.fontRegular
                        font.pixelSize: Theme.u(App.style("TabBar", "fontSize") || 16)
                    }
                }
                MouseArea { id: mouse; anchors.fill: parent; onClicked: bar.tabClicked(tab.index) }
            }
        }
    }
}
