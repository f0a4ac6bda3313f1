pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls.Basic

// A text input in the content rows' text-area skin: square corners, no
// border, and the whole area traced as a square-cornered rectangle. One
// line or several (`multiLine`).
Item {
    id: frame
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property bool multiLine: true
    // The input's label for a screen reader (default: its prompt).
    property string accessibleName
    property real fontPixelSize: Theme.u(App.style("Inhalt_Text_Input", "fontSize") || 35)
    readonly property Item editor: area
    signal edited(string text)
    function leave(event: KeyEvent, forward: bool) {
        event.accepted = true
        const next = area.nextItemInFocusChain(forward)
        if (next !== null && next !== area)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    implicitHeight: multiLine ? Theme.u(4 * 35) : Theme.u(2 * 35)

    Rectangle {
        // The standard background, with corner and border size 0.
        anchors.fill: parent
        radius: 0
        border.width: 0
        color: Theme.surface
    }
    Rectangle {
        // The trace of the whole area.
        anchors.fill: parent
        color: "transparent"
        radius: 0
        border.color: area.activeFocus ? Theme.focusRing : Theme.inputBorder
        border.width: Math.max(area.activeFocus ? 2 : 1, Theme.u(area.activeFocus ? 4 : 1.5))
    }
    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: Math.max(1, Theme.u(1.5))
        clip: true
        contentWidth: width
        contentHeight: area.implicitHeight
        interactive: frame.multiLine && contentHeight > height
        TextArea.flickable: area
        TextArea {
            id: area
            objectName: "skinTextAreaEditor"
            leftPadding: Theme.u(16)
            rightPadding: Theme.u(16)
            topPadding: frame.multiLine ? Theme.u(12) : 0
            bottomPadding: frame.multiLine ? Theme.u(12) : 0
            verticalAlignment: frame.multiLine ? TextEdit.AlignTop : TextEdit.AlignVCenter
            height: frame.multiLine ? undefined : flick.height
            wrapMode: frame.multiLine ? TextEdit.Wrap : TextEdit.NoWrap
            font.family: Theme.fontRegular
            font.pixelSize: frame.fontPixelSize
            color: Theme.text
            placeholderTextColor: Theme.placeholder
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.multiLine: frame.multiLine
            Accessible.name: frame.accessibleName !== "" ? frame.accessibleName : frame.placeholderText
            selectionColor: Theme.primaryLight
            selectedTextColor: Theme.text
            background: null
            Keys.onReturnPressed: (event) => { event.accepted = !frame.multiLine }
            // Tab and Shift+Tab leave the field, as everywhere else; a
            // note has no use for tab characters.
            Keys.onTabPressed: (event) => frame.leave(event, true)
            Keys.onBacktabPressed: (event) => frame.leave(event, false)
            onTextChanged: frame.edited(text)
        }
    }
}
