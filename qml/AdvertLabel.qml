pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The „Anzeige“ mark of every advert: a small, clearly readable tag.
Rectangle {
    id: tag
    property real size: Theme.u(22)
    property bool dunkel: false
    objectName: "advertLabel"
    width: label.implicitWidth + size * 0.9
    height: size * 1.45
    radius: size * 0.3
    color: dunkel ? "#66000000" : "#F2F5F4"
    border.width: dunkel ? 0 : Math.max(1, size / 14)
    border.color: "#B9C4C1"
    Text {
        id: label
        anchors.centerIn: parent
        text: Texts.anzeige
        color: tag.dunkel ? "#FFFFFF" : "#4A5559"
        font.family: Theme.fontBold
        font.pixelSize: tag.size
        font.letterSpacing: tag.size * 0.03
    }
}
