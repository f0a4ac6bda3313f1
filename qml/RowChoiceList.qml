import QtQuick
import QtQuick.Controls
import Blinkwerk.Native

// The choice list of a content row: one spinner of the list's titles. The
// renderer chooses the item shown first; what the user settles on goes back
// to it.
RowSpinnerFrame {
    id: choice
    property var renderer
    property real fontPixelSize: Theme.u(35)
    readonly property alias tumbler: spinner

    Tumbler {
        id: spinner
        objectName: "choiceSpinner"
        width: parent.width
        height: parent.height
        visibleItemCount: 3
        wrap: false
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
            color: Theme.text
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (spinner.visibleItemCount / 2 + 0.5)
        }
        onMovingChanged: {
            if (!moving && choice.renderer && currentIndex !== choice.renderer.choiceIndex)
                choice.renderer.choiceChanged(currentIndex)
        }
    }

    onRendererChanged: if (renderer && renderer.choiceIndex >= 0) spinner.currentIndex = renderer.choiceIndex
}
