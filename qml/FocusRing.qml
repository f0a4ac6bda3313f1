import QtQuick
import Blinkwerk

// The keyboard focus ring: an outline just outside the item it is put in,
// shown while that item has the keyboard focus and the keyboard is in use
// (a tap or click draws none).
Rectangle {
    id: ring
    property Item target: parent
    property real radiusExtra: 0
    readonly property real gap: Math.max(2, Theme.u(4))
    // How far inside the item it is drawn (by default just outside).
    property real margin: -gap
    visible: target ? target.activeFocus && Focus.keyboardInUse : false
    anchors.fill: parent
    anchors.margins: margin
    // Rounded only while shown: Qt's software renderer draws a picture of
    // the corners for every rounded rectangle, shown or not (seven hidden
    // rings made 80 kB of them at launch).
    radius: visible && radiusExtra > 0 ? radiusExtra + gap : 0
    color: "transparent"
    border.width: Math.max(2, Theme.u(5))
    border.color: Theme.focusRing
    z: 100
}
