import QtQuick

// The thin bar at the side of a list that shows where the view is while it
// moves and fades out shortly after (the look of Qt's basic scroll
// indicator: 2 px inside 2 px of padding, in the basic style's mid grey).
// Our own, so that no Qt Quick Templates are loaded for it; it lies over
// the list's right edge, not in its content.
Item {
    id: hint
    required property Flickable flickable
    readonly property real padding: 2
    readonly property real size: flickable.visibleArea.heightRatio
    readonly property real position: flickable.visibleArea.yPosition
    readonly property bool active: flickable.movingVertically

    parent: flickable
    x: flickable.width - width
    width: bar.implicitWidth + 2 * padding
    height: flickable.height
    z: 1

    Rectangle {
        id: bar
        // Where the view is, kept inside the track while the list is
        // pulled past its ends.
        readonly property real track: hint.height - 2 * hint.padding
        readonly property real shown: Math.max(0, Math.min(hint.size + Math.min(0, hint.position),
                                                            1 - hint.position))
        readonly property real at: Math.max(0, Math.min(hint.position, 1 - shown))
        implicitWidth: 2
        x: hint.padding
        y: hint.padding + at * track
        width: implicitWidth
        height: shown * track
        // The basic style's own mid colour, named here: an item's palette
        // would give the platform's mid grey until a Controls style is
        // loaded (the first input field), and the bar would change colour.
        color: "#bdbdbd"
        visible: hint.size < 1.0
        opacity: 0.0

        states: State {
            name: "active"
            when: hint.active
            PropertyChanges { bar.opacity: 0.75 }
        }

        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: bar; duration: 200; property: "opacity"; to: 0.0 }
            }
        }
    }
}
