pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A bar at the foot of the screen: a short message and, when given, one
// action ("Rückgängig"). It shows while `shown` holds.
Rectangle {
    id: bar
    property bool shown: false
    property string message
    property string actionText
    signal action()
    // The user is at the bar (keyboard focus on its action, or the pointer
    // over it): its time stands still.
    signal held(bool on)
    readonly property bool holding: button.activeFocus || hover.hovered
    onHoldingChanged: held(holding)
    HoverHandler { id: hover }

    readonly property bool tablet: App.geraeteKlasse === "tablet"
    visible: shown
    width: Math.min(parent ? parent.width - 2 * Theme.u(tablet ? 48 : 24) : 0, Theme.u(1100))
    height: Math.max(Theme.touchMinimum, Theme.u(tablet ? 110 : 96), label.implicitHeight + Theme.u(32))
    radius: Theme.u(14)
    color: Theme.text
    opacity: shown ? 1 : 0
    Behavior on opacity { enabled: Display.animations; NumberAnimation { duration: 150 } }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: bar.message

    Text {
        id: label
        objectName: "undoBarText"
        anchors { left: parent.left; leftMargin: Theme.u(28); right: button.left; rightMargin: Theme.u(16); verticalCenter: parent.verticalCenter }
        text: bar.message
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.surface
        font.family: Theme.fontRegular
        font.pixelSize: Theme.t(bar.tablet ? 40 : 32)
    }
    Item {
        id: button
        objectName: "undoBarAction"
        visible: bar.actionText !== ""
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: visible ? Math.max(Theme.touchMinimum, actionLabel.implicitWidth + Theme.u(56)) : 0
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: bar.actionText
        Accessible.description: bar.message
        Accessible.onPressAction: bar.action()
        Keys.onReturnPressed: bar.action()
        Keys.onEnterPressed: bar.action()
        Keys.onSpacePressed: bar.action()
        Rectangle {
            anchors.fill: parent
            anchors.margins: Theme.u(10)
            radius: Theme.u(10)
            color: Theme.surface
            opacity: actionMouse.pressed ? 0.16 : 0
        }
        FocusRing { anchors.margins: Theme.u(10); radiusExtra: Theme.u(10) }
        Text {
            id: actionLabel
            anchors.centerIn: parent
            text: bar.actionText
            color: Theme.surface
            font.family: Theme.fontBold
            font.underline: true
            font.pixelSize: Theme.t(bar.tablet ? 40 : 32)
        }
        MouseArea {
            id: actionMouse
            anchors.fill: parent
            onClicked: bar.action()
        }
    }
}
