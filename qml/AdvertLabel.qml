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
    color: dunkel ? "#66000000" : Theme.advertTagFill
    border.width: dunkel ? 0 : Math.max(1, size / 14)
    border.color: Theme.divider
    Accessible.ignored: true
    Text {
        id: label
        anchors.centerIn: parent
        text: Texts.anzeige
        color: tag.dunkel ? "#FFFFFF" : Theme.advertTagText
        font.family: Theme.fontBold
        font.pixelSize: tag.size
        font.letterSpacing: tag.size * 0.03
    }
}
