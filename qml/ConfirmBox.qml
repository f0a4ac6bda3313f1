pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A question over a dimmed screen with two answers. Back or Escape, and a
// tap beside the box, answer "no".
Item {
    id: box
    property string title
    property string message
    property string confirmText
    property string cancelText
    property bool shown: false
    signal confirmed()
    signal cancelled()
    // Answered, just before it goes.
    signal closing()

    readonly property bool tablet: App.geraeteKlasse === "tablet"
    visible: shown
    z: 10
    anchors.fill: parent
    // The keyboard starts on the answer that changes nothing, so that a
    // stray Enter keeps what is there; it goes back where it was after.
    property Item focusBefore: null
    onShownChanged: {
        if (shown) {
            focusBefore = Window.activeFocusItem
            if (cancelButton)
                cancelButton.forceActiveFocus(Qt.TabFocusReason)
        } else if (focusBefore !== null) {
            focusBefore.forceActiveFocus(Qt.TabFocusReason)
            focusBefore = null
        }
    }

    function answer(yes) {
        closing()
        shown = false
        if (yes)
            confirmed()
        else
            cancelled()
    }

    Keys.onEscapePressed: answer(false)
    Keys.onBackPressed: answer(false)

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.4
        MouseArea { anchors.fill: parent; onClicked: box.answer(false) }
    }
    Rectangle {
        id: card
        objectName: "confirmBox"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.u(box.tablet ? 80 : 40), Theme.u(1000))
        height: column.implicitHeight + 2 * Theme.u(40)
        radius: Theme.u(20)
        color: Theme.surface
        Accessible.role: Accessible.Dialog
        Accessible.name: box.title
        Accessible.description: box.message
        MouseArea { anchors.fill: parent }  // taps on the card stay here

        Column {
            id: column
            x: Theme.u(44)
            y: Theme.u(40)
            width: parent.width - 2 * x
            spacing: Theme.u(24)
            Text {
                width: parent.width
                text: box.title
                wrapMode: Text.WordWrap
                color: Theme.text
                font.family: Theme.fontBold
                font.pixelSize: Theme.t(box.tablet ? 52 : 42)
            }
            Text {
                width: parent.width
                text: box.message
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.family: Theme.fontRegular
                font.pixelSize: Theme.t(box.tablet ? 42 : 34)
                lineHeight: 1.1
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.u(16)
                Repeater {
                    model: [
                        { name: "confirmBoxCancel", label: box.cancelText, yes: false },
                        { name: "confirmBoxConfirm", label: box.confirmText, yes: true }
                    ]
                    delegate: Item {
                        id: answerButton
                        required property var modelData
                        objectName: modelData.name
                        width: Math.max(Theme.touchMinimum, answerLabel.implicitWidth + Theme.u(56))
                        height: Math.max(Theme.touchMinimum, Theme.u(box.tablet ? 110 : 92))
                        activeFocusOnTab: true
                        Component.onCompleted: {
                            if (modelData.yes)
                                box.confirmButton = answerButton
                            else
                                box.cancelButton = answerButton
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.onPressAction: box.answer(modelData.yes)
                        Keys.onReturnPressed: box.answer(modelData.yes)
                        Keys.onEnterPressed: box.answer(modelData.yes)
                        Keys.onSpacePressed: box.answer(modelData.yes)
                        // Tab stays in the question: from one answer to the other.
                        Keys.onTabPressed: (modelData.yes ? box.cancelButton : box.confirmButton).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: (modelData.yes ? box.cancelButton : box.confirmButton).forceActiveFocus(Qt.BacktabFocusReason)
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.u(12)
                            color: answerButton.modelData.yes ? Theme.danger : Theme.primaryLight
                            opacity: answerMouse.pressed ? 0.8 : 1
                        }
                        FocusRing { radiusExtra: Theme.u(12) }
                        Text {
                            id: answerLabel
                            anchors.centerIn: parent
                            text: answerButton.modelData.label
                            color: answerButton.modelData.yes ? Theme.onButton : Theme.primaryDark
                            font.family: Theme.fontBold
                            font.pixelSize: Theme.t(box.tablet ? 42 : 34)
                        }
                        MouseArea {
                            id: answerMouse
                            anchors.fill: parent
                            onClicked: box.answer(answerButton.modelData.yes)
                        }
                    }
                }
            }
        }
    }
    property Item confirmButton: null
    property Item cancelButton: null
}
