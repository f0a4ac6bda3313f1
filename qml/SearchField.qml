pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The rounded search field of a group list: a magnifier, the text input
// (objectName "suchText") with its prompt, and a clear button.
Rectangle {
    id: field
    property string prompt
    property string text
    // What a screen reader hears about the results ("12 Treffer"); "" says
    // what the field is.
    property string ansage
    signal edited(string text)
    // Enter in the field: the screen takes the keyboard on to the results.
    signal accepted()
    readonly property alias input: input

    // Hands the typed text on, and takes the keyboard away.
    function commit() { input.focus = false }

    radius: height / 2
    color: Theme.surface
    border.color: input.activeFocus ? Theme.primary : Theme.inputBorder
    border.width: Math.max(1, Theme.u(input.activeFocus ? 2.5 : 1.5))

    onTextChanged: if (input.text !== text) input.text = text

    // Magnifier: a ring and its handle.
    Item {
        id: lupe
        anchors { left: parent.left; leftMargin: field.height * 0.34; verticalCenter: parent.verticalCenter }
        width: field.height * 0.42
        height: width
        readonly property real stroke: Math.max(2, width * 0.12)
        Rectangle {
            width: parent.width * 0.72
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Theme.textSecondary
            border.width: lupe.stroke
        }
        Rectangle {
            antialiasing: true
            width: parent.width * 0.42
            height: lupe.stroke
            radius: height / 2
            color: Theme.textSecondary
            x: parent.width * 0.56
            y: parent.width * 0.8 - height / 2
            rotation: 45
        }
    }

    TextInput {
        id: input
        objectName: "suchText"
        anchors { left: lupe.right; leftMargin: field.height * 0.24; right: clear.left; rightMargin: field.height * 0.1; verticalCenter: parent.verticalCenter }
        clip: true
        color: Theme.text
        selectionColor: Theme.primaryLight
        selectedTextColor: Theme.text
        font.family: Theme.fontRegular
        font.pixelSize: field.height * 0.42
        inputMethodHints: Qt.ImhNoPredictiveText
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.searchEdit: true
        Accessible.name: field.prompt !== "" ? field.prompt : Texts.vorlesen("suche")
        Accessible.description: field.ansage !== "" ? field.ansage : Texts.vorlesen("suchfeld")
        onTextEdited: field.edited(text)
        onAccepted: field.accepted()

        // A tap anywhere left of the clear button puts the cursor here.
        MouseArea {
            // The whole field, and 48 dp high.
            anchors {
                fill: parent; leftMargin: -input.x
                topMargin: -input.y - Theme.hitOutset(field.height)
                bottomMargin: -(field.height - input.y - input.height) - Theme.hitOutset(field.height)
            }
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => { input.forceActiveFocus(); mouse.accepted = false }
        }
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: field.prompt
            elide: Text.ElideRight
            color: Theme.placeholder
            font: input.font
        }
    }

    Item {
        id: clear
        objectName: "suchTextLoeschen"
        anchors { right: parent.right; rightMargin: field.height * 0.16; verticalCenter: parent.verticalCenter }
        width: field.height * 0.7
        height: width
        visible: input.text !== ""
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: Texts.vorlesen("suchtextLoeschen")
        Accessible.focusable: true
        Accessible.onPressAction: clear.clearText()
        Keys.onSpacePressed: clear.clearText()
        Keys.onReturnPressed: clear.clearText()
        function clearText() {
            input.text = ""
            field.edited("")
            input.forceActiveFocus()
        }
        FocusRing { radiusExtra: clear.width / 2; anchors.margins: 0 }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.66
            height: width
            radius: width / 2
            color: clearMouse.pressed ? Theme.textSecondary : Theme.iconMuted
            Repeater {
                model: 2
                Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    width: parent.width * 0.5
                    height: Math.max(2, parent.width * 0.1)
                    radius: height / 2
                    color: Theme.surface
                    rotation: index === 0 ? 45 : -45
                }
            }
        }
        MouseArea {
            id: clearMouse
            anchors.fill: parent
            // 48 dp, most of it beyond the drawn circle.
            anchors.margins: -Theme.hitOutset(clear.width)
            onClicked: clear.clearText()
        }
    }

}
