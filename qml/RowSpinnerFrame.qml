import QtQuick
import Blinkwerk.Native

// Frame of a spinner in a content row: a rounded, lightly shaded box with a
// band across its middle that marks the selected line. The spinners go into
// `content`, side by side.
Item {
    id: frame
    default property alias content: inner.data
    readonly property real border: Theme.u(4)
    property real bandHeight: height / 3

    Rectangle {
        anchors.fill: parent
        radius: Theme.u(10)
        color: Theme.surface
        border.width: Math.max(1, Theme.u(2))
        border.color: Theme.divider
    }
    Rectangle {
        x: frame.border
        width: frame.width - 2 * frame.border
        height: frame.bandHeight
        y: Math.floor((frame.height - height) / 2)
        color: Theme.primaryLight
        radius: Theme.u(6)
    }
    Row {
        id: inner
        x: frame.border
        y: frame.border
        width: frame.width - 2 * frame.border
        height: frame.height - 2 * frame.border
        clip: true
    }
}
