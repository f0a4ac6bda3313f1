pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A square icon button for the action bar: the icon on a round pad that
// shows while pressed.
Item {
    id: root
    property string icon
    property real size: Theme.u(86)
    // What the button does, for screen readers.
    property string accessibleName
    signal clicked()
    activeFocusOnTab: accessibleName !== ""
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    implicitWidth: size
    implicitHeight: size
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.78
        height: width
        radius: width / 2
        color: Theme.primary
        opacity: mouse.pressed ? 0.14 : (root.activeFocus ? 0.08 : 0)
        Behavior on opacity { enabled: Display.animations; NumberAnimation { duration: 120 } }
    }
    Image {
        anchors.centerIn: parent
        width: root.size * 0.5
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: root.icon ? Theme.icon(root.icon) : ""
        fillMode: Image.PreserveAspectFit
        scale: mouse.pressed ? 0.92 : 1
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
