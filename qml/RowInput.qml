import QtQuick
import QtQuick.Controls
import Blinkwerk.Native

// The input of a content row: a one-line field or a multi-line area in a
// square frame. Every change of the text goes to the renderer, which decides
// what is stored; the stored text is filled in once when the input is made.
Rectangle {
    id: frame
    property var renderer
    property string inputName
    property real fontPixelSize: Theme.u(35)
    readonly property bool multiLine: renderer ? renderer.inputKind === "area" : false
    readonly property Item editor: multiLine ? area : line

    color: Theme.surface
    radius: 0
    border.width: Math.max(1, Theme.u(2))
    border.color: editor.activeFocus ? Theme.primary : Theme.divider

    TextField {
        id: line
        objectName: frame.multiLine ? "" : frame.inputName
        visible: !frame.multiLine
        anchors.fill: parent
        anchors.margins: frame.border.width
        leftPadding: Theme.u(16)
        rightPadding: Theme.u(16)
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontRegular
        font.pixelSize: frame.fontPixelSize
        color: Theme.text
        placeholderText: frame.renderer ? frame.renderer.inputPrompt : ""
        placeholderTextColor: Theme.textSecondary
        background: null
        property bool primed: false
        onTextChanged: if (primed && frame.renderer) frame.renderer.textEdited(text)
    }

    ScrollView {
        id: scroller
        visible: frame.multiLine
        anchors.fill: parent
        anchors.margins: frame.border.width
        clip: true
        TextArea {
            id: area
            objectName: frame.multiLine ? frame.inputName : ""
            leftPadding: Theme.u(16)
            rightPadding: Theme.u(16)
            topPadding: Theme.u(12)
            bottomPadding: Theme.u(12)
            wrapMode: TextEdit.Wrap
            font.family: Theme.fontRegular
            font.pixelSize: frame.fontPixelSize
            color: Theme.text
            placeholderText: frame.renderer ? frame.renderer.inputPrompt : ""
            placeholderTextColor: Theme.textSecondary
            background: null
            property bool primed: false
            onTextChanged: if (primed && frame.renderer) frame.renderer.textEdited(text)
        }
    }

    onRendererChanged: {
        if (!renderer || line.primed || area.primed)
            return
        frame.editor.text = renderer.inputText
        line.primed = true
        area.primed = true
    }
}
