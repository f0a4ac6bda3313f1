import QtQuick
import Blinkwerk.Native

// The bar at the top of every screen: navigation content on the left, the
// title, action content on the right.
Item {
    id: bar
    property string title
    default property alias actionItems: actions.data
    property alias navigationItems: navigation.data
    implicitHeight: Theme.u(App.geraeteKlasse === "tablet" ? 129 : 86)

    Rectangle {
        anchors.fill: parent
        color: Theme.chrome
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.bottom }
        height: Theme.u(6)
        gradient: Gradient {
            GradientStop { position: 0; color: "#22000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }
    Row {
        id: navigation
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 2 * Math.max(navigation.width, actions.width) - Theme.u(52)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        color: Theme.text
        font.family: Theme.fontBold
        font.pixelSize: Theme.u(App.style("ActionBar", "titleFontSize") || 40)
    }
    Row {
        id: actions
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        layoutDirection: Qt.RightToLeft
    }
}
