pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The input of a content row, in the text-area skin of its style class
// (Inhalt_Text_Input): one line, or several for the notes and other long
// texts. The stored text is filled in once; every later change of the text
// goes to the renderer, which decides what is stored.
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
        primed = true
    }
    onRendererChanged: prime()
    Component.onCompleted: prime()
}
