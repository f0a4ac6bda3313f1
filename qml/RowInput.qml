pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The input of a content row, in the text-area skin of its style class
// (Inhalt_Text_Input): one line, or several for the notes and other long
// texts. The stored text is filled in, and filled in again whenever another
// screen stores a different text under the same key; every change the user
// makes goes to the renderer, which decides what is stored.
SkinTextArea {
    id: input
    property var renderer
    property string inputName
    property bool primed: false

    multiLine: renderer ? renderer.inputKind === "area" : false
    placeholderText: renderer ? renderer.inputPrompt : ""

    Binding {
        target: input.editor
        property: "objectName"
        value: input.inputName
    }

    onEdited: (text) => {
        if (input.primed && input.renderer)
            input.renderer.textEdited(text)
    }
    function prime() {
        if (!renderer || primed)
            return
        text = renderer.inputText
        editor.cursorPosition = text.length
        primed = true
    }
    onRendererChanged: prime()
    Component.onCompleted: {
        prime()
        editor.cursorPosition = text.length  // the editor is complete only now
    }
    Connections {
        target: input.renderer
        function onInputTextChanged() {
            if (input.text === input.renderer.inputText)
                return
            input.text = input.renderer.inputText
            // Typing goes on at the end of the text that came in.
            input.editor.cursorPosition = input.text.length
        }
    }
}
