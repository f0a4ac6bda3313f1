pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The frame of a spinner-list container: background, the spinner lists
// side by side (put them into `content`), the inner shadow and the
// selection band across the full width; the lists are clipped to the
// rounded well. The band is 70 units high on phones and 105 on tablets
// (NavigationButtonScale of the stored device class, read once).
Item {
    id: frame
    default property alias content: lists.data
    readonly property real navigationScale: Skins.navigationButtonScale()
    readonly property var measured: Skins.spinnerFrame({
        lu: Theme.lu, scale: frame.navigationScale,
        contentWidth: lists.implicitWidth, contentHeight: lists.implicitHeight })
    readonly property var geometry: Skins.spinnerFrame({
        width: frame.width, height: frame.height, lu: Theme.lu, scale: frame.navigationScale })
    readonly property real selectionHeight: geometry.selection ? geometry.selection.height : 0
    implicitWidth: measured.measuredWidth
    // Never lower than the band plus four borders.
    implicitHeight: Math.max(measured.measuredHeight, measured.measuredMinHeight)

    function part(name) { return geometry[name] || Qt.rect(0, 0, 0, 0) }

    BorderImage {
        x: frame.part("background").x; y: frame.part("background").y
        width: frame.part("background").width; height: frame.part("background").height
        source: "qrc:/skins/SpinnerListContainerBackground_320.svg"
        border { left: 14; right: 14; top: 14; bottom: 14 }
    }
    Item {
        // The mask: the lists show only inside the well.
        x: frame.part("mask").x; y: frame.part("mask").y
        width: frame.part("mask").width; height: frame.part("mask").height
        clip: true
        Row {
            id: lists
            objectName: "spinnerLists"
            x: frame.part("content").x - frame.part("mask").x
            y: frame.part("content").y - frame.part("mask").y
            height: frame.part("content").height
            spacing: 0
        }
    }
    BorderImage {
        x: frame.part("shadow").x; y: frame.part("shadow").y
        width: frame.part("shadow").width; height: frame.part("shadow").height
        source: "qrc:/skins/SpinnerListContainerShadow_320.svg"
        border { left: 12; right: 12; top: 30; bottom: 30 }
    }
    Image {
        x: frame.part("selection").x; y: frame.part("selection").y
        width: frame.part("selection").width; height: frame.part("selection").height
        source: "qrc:/skins/SpinnerListContainerSelectionIndicator_320.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }
}
