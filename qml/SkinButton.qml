pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A button in the app's button skin: the button's colour as a flat rounded
// fill, the skin's graphic over it (the pressed graphic while pressed), and
// the centred label with its shadow copy one unit lower.
Item {
    id: button
    property string text
    property string icon                 // optional, left of the label
    property color chromeColor: Theme.buttonFill
    property color labelColor: Theme.onButton
    property color textShadowColor: "#000000"
    property real textShadowAlpha: 0.18
    property real fontPixelSize: Theme.u(App.style("Inhalt_Button", "fontSize") || 40)
    // Shows the pressed look without a finger (pictures of the skin).
    property bool showPressed: false
    readonly property bool pressed: mouse.pressed || showPressed
    signal clicked()

    readonly property var metrics: Skins.buttonMetrics()
    readonly property real gap: Theme.u(metrics.gap)
    readonly property real paddingLeft: Theme.u(metrics.paddingLeft)
    readonly property real paddingRight: Theme.u(metrics.paddingRight)
    implicitWidth: Math.max(Theme.u(metrics.measuredWidth),
                            Math.ceil(naturalLabel.advanceWidth) + 1 + (icon ? iconSize + gap : 0) + paddingLeft + paddingRight)
    implicitHeight: Theme.u(metrics.measuredHeight)
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) button.clicked()
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    FocusRing { radiusExtra: Theme.u(button.metrics.cornerSize) }

    Rectangle {
        anchors.fill: parent
        radius: Theme.u(button.metrics.cornerSize)
        border.width: button.metrics.borderSize
        color: button.chromeColor
    }
    Image {
        anchors.fill: parent
        source: "qrc:/skins/" + Skins.buttonGraphic(button.pressed) + ".svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }

    readonly property real iconSize: icon ? fontPixelSize * 1.1 : 0
    readonly property real labelRoom: Math.max(0, width - paddingLeft - paddingRight - (icon ? iconSize + gap : 0))

    Row {
        id: row
        anchors.centerIn: parent
        spacing: button.icon ? button.gap : 0
        Image {
            visible: !!button.icon
            width: button.iconSize
            height: width
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: width
            sourceSize.height: height
            source: button.icon ? Theme.icon(button.icon) : ""
        }
        Item {
            width: Math.min(Math.ceil(naturalLabel.advanceWidth) + 1, button.labelRoom)
            height: label.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            Text {
                // The shadow copy carries the label's (truncated) text.
                y: Theme.u(button.metrics.shadowOffset)
                width: parent.width
                text: labelMetrics.elidedText
                font: label.font
                color: button.textShadowColor
                opacity: button.textShadowAlpha
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                id: label
                width: parent.width
                text: button.text
                font: Skins.buttonFont(button.fontPixelSize)
                color: button.labelColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            TextMetrics {
                id: naturalLabel
                font: label.font
                text: button.text
            }
            TextMetrics {
                id: labelMetrics
                font: label.font
                text: button.text
                elide: Text.ElideRight
                elideWidth: button.labelRoom
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
