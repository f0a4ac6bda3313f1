pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls.Basic

// The choice list of a content row: one spinner of the list's titles in the
// spinner-list container skin. The renderer chooses the item shown first;
// what the user settles on goes back to it.
SkinSpinnerFrame {
    id: choice
    property var renderer
    property real fontPixelSize: Theme.u(35)
    readonly property alias tumbler: spinner

    Tumbler {
        id: spinner
        objectName: "choiceSpinner"
        width: choice.part("content").width
        // Three lines of the selection band's height; the frame's well
        // shows the chosen one whole and its neighbours in part.
        height: 3 * choice.selectionHeight
        anchors.verticalCenter: parent.verticalCenter
        visibleItemCount: 3
        wrap: false
        // Read with the item it shows; Up/Down choose.
        activeFocusOnTab: true
        Keys.onUpPressed: choice.step(-1)
        Keys.onDownPressed: choice.step(1)
        FocusRing {}
        // What a screen reader reads and turns. (Workaround, Qt 6.4: it takes
        // a Tumbler's role from the control itself, which has none. Still
        // needed? Drop this item and run Rows.EachKindOnAPhone, which reads
        // each wheel's role: while Qt gives it none, it fails.)
        Item {
            objectName: "choiceSpinner_vorlesen"
            anchors.fill: parent
            Accessible.role: Accessible.SpinBox
            Accessible.name: Texts.vorlesen("auswahl") + ": "
                             + (spinner.currentIndex >= 0 && spinner.currentIndex < spinner.count
                                ? choice.renderer.choiceTitles[spinner.currentIndex] : Texts.vorlesen("keineAuswahl"))
            Accessible.focusable: true
            Accessible.focused: spinner.activeFocus
            Accessible.onIncreaseAction: choice.step(1)
            Accessible.onDecreaseAction: choice.step(-1)
        }
        model: choice.renderer ? choice.renderer.choiceTitles : []
        delegate: Text {
            required property var modelData
            required property int index
            text: modelData
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: index === spinner.currentIndex ? Theme.fontBold : Theme.fontRegular
            font.pixelSize: choice.fontPixelSize
            color: Theme.onSpinner  // the well is light in both schemes
            // Neighbours fade and shrink like the faces of a wheel.
            opacity: Math.max(0, 1.0 - 0.7 * Math.abs(Tumbler.displacement))
            scale: Math.max(0.5, 1.0 - 0.22 * Math.abs(Tumbler.displacement))
        }
        onMovingChanged: {
            if (!moving && choice.renderer && currentIndex !== choice.renderer.choiceIndex)
                choice.renderer.choiceChanged(currentIndex)
        }
    }

    function step(d) {
        spinner.currentIndex = Math.max(0, Math.min(spinner.count - 1, spinner.currentIndex + d))
        if (renderer && spinner.currentIndex !== renderer.choiceIndex)
            renderer.choiceChanged(spinner.currentIndex)
    }
    function show() {
        if (renderer && renderer.choiceIndex >= 0)
            spinner.currentIndex = renderer.choiceIndex
    }
    onRendererChanged: show()
    Component.onCompleted: show()
    // A choice stored elsewhere turns the spinner too.
    Connections {
        target: choice.renderer
        function onChoiceIndexChanged() { choice.show() }
    }
}
