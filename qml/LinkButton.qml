pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A small action drawn as a link-coloured word ("Rückgängig", "Öffnen"),
// a full touch target high, with a focus ring for the keyboard.
Item {
    id: button
    property string text
    property real fontPixelSize: Theme.u(35)
    property color color: Theme.link
    signal clicked()
    implicitWidth: Math.max(Theme.touchMinimum, label.implicitWidth + Theme.u(24))
    implicitHeight: Math.max(Theme.touchMinimum, label.implicitHeight)
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: button.clicked()
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    FocusRing { radiusExtra: Theme.u(8) }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        font.family: Theme.fontBold
        font.bold: true
        font.pixelSize: button.fontPixelSize
        font.underline: true
        color: mouse.pressed ? Theme.primaryDark : button.color
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
