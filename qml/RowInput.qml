pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The input of a content row, in the text-area skin of its style class
// (Inhalt_Text_Input): one line, or several for the notes and other long
// texts. The stored text is filled in, and filled in again whenever another
// screen stores a different text under the same key; every change the user
// makes goes to the renderer, which decides what is stored. An input holds at
// most the renderer's inputMaxLength characters; at the limit a line under the
// field says so.
Item {
    id: input
    property var renderer
    property string inputName
    property bool primed: false
    // The text filled in, and whether the user has changed it since: the
    // editor reports its own filling-in as a change, which must not store a
    // note that was shown cut.
    property string primedText: ""
    property bool changedByUser: false
    property real fontPixelSize: field.fontPixelSize
    // The input's label for a screen reader.
    property string accessibleName
    readonly property Item editor: field.editor
    readonly property bool atLimit: renderer ? renderer.inputAtLimit : false
    readonly property real hintHeight: atLimit ? hint.implicitHeight + Theme.u(8) : 0

    SkinTextArea {
        id: field
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: parent.height - input.hintHeight
        multiLine: input.renderer ? input.renderer.inputKind === "area" : false
        placeholderText: input.renderer ? input.renderer.inputPrompt : ""
        accessibleName: input.accessibleName
        fontPixelSize: input.fontPixelSize
        onEdited: (text) => {
            if (!input.primed || !input.renderer)
                return
            if (!input.changedByUser && text === input.primedText)
                return
            input.changedByUser = true
            const max = input.renderer.inputMaxLength
            if (text.length > max) {
                // Cut at the limit (never half a character); the cut text
                // comes back through onEdited.
                const cut = text.charCodeAt(max - 1) >= 0xD800 && text.charCodeAt(max - 1) <= 0xDBFF ? max - 1 : max
                field.text = text.substring(0, cut)
                return
            }
            input.renderer.textInput_inputComplete(text)
        }
    }
    Binding {
        target: field.editor
        property: "objectName"
        value: input.inputName
    }
    Text {
        id: hint
        objectName: input.inputName + "_grenze"
        anchors { left: parent.left; right: parent.right; top: field.bottom; topMargin: Theme.u(8) }
        visible: input.atLimit
        text: input.renderer ? input.renderer.inputLimitText : ""
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        font.family: Theme.fontRegular
        font.pixelSize: input.fontPixelSize * 0.8
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    function prime() {
        if (!renderer || primed)
            return
        primedText = renderer.inputText
        field.text = primedText
        primed = true
    }
    onRendererChanged: prime()
    Component.onCompleted: {
        prime()
        field.editor.cursorPosition = field.text.length  // the editor is complete only now
    }
    Connections {
        target: input.renderer
        function onInputTextChanged() {
            if (field.text === input.renderer.inputText)
                return
            // Filled in from the store, not typed: the editor's echo of it
            // must not be stored back.
            input.primedText = input.renderer.inputText
            input.changedByUser = false
            field.text = input.primedText
            // Typing goes on at the end of the text that came in.
            field.editor.cursorPosition = field.text.length
        }
    }
}
