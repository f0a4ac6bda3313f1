import QtQuick
import Blinkwerk.Native

// A square icon button for the action bar.
Item {
    id: root
    property string icon
    property real size: Theme.u(86)
    signal clicked()
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.8
        height: width
        radius: width / 2
        color: Theme.primary
        opacity: mouse.pressed ? 0.12 : 0
    }
    Image {
        anchors.centerIn: parent
        width: root.size * 0.5
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: root.icon ? Theme.icon(root.icon) : ""
        fillMode: Image.PreserveAspectFit
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
