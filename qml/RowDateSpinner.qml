import QtQuick
import QtQuick.Controls
import Blinkwerk.Native

// The date spinner of a content row: day, month and year side by side in a
// spinner-list frame. The renderer gives the date shown; every date the user
// settles on goes back to it.
SkinSpinnerFrame {
    id: spinner
    property var renderer
    property real fontPixelSize: Theme.u(35)
    readonly property var monthNames: ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                       "August", "September", "Oktober", "November", "Dezember"]
    readonly property int firstYear: renderer ? renderer.dateFirstYear : 2000
    readonly property int lastYear: renderer ? renderer.dateLastYear : 2000
    readonly property alias dayTumbler: day
    readonly property alias monthTumbler: month
    readonly property alias yearTumbler: year


    function daysIn(m, y) { return new Date(y, m, 0).getDate() }
    function show() {
        if (!renderer)
            return
        year.currentIndex = renderer.dateYear - firstYear
        month.currentIndex = renderer.dateMonth - 1
        day.currentIndex = renderer.dateDay - 1
    }
    function settled() {
        if (!renderer || day.moving || month.moving || year.moving)
            return
        const y = firstYear + year.currentIndex
        const m = month.currentIndex + 1
        const d = day.currentIndex + 1
        if (y !== renderer.dateYear || m !== renderer.dateMonth || d !== renderer.dateDay)
            renderer.dateChanged(y, m, d)
    }

    component Wheel: Tumbler {
        // Three lines of the selection band's height, centred in the well.
        height: 3 * spinner.selectionHeight
        anchors.verticalCenter: parent.verticalCenter
        visibleItemCount: 3
        property var label: function(i) { return String(i) }
        // Read with the value it shows; Up/Down turn it.
        property string accessibleName
        activeFocusOnTab: true
        Accessible.role: Accessible.SpinBox
        Accessible.name: accessibleName + ": " + label(currentIndex)
        Accessible.focusable: true
        Keys.onUpPressed: { currentIndex = Math.max(0, currentIndex - 1); spinner.settled() }
        Keys.onDownPressed: { currentIndex = Math.min(count - 1, currentIndex + 1); spinner.settled() }
        FocusRing {}
        delegate: Component {
            Text {
                required property int index
                text: Tumbler.tumbler ? Tumbler.tumbler.label(index) : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontRegular
                font.pixelSize: spinner.fontPixelSize
                color: Theme.text
                // Neighbours fade and shrink like the faces of a wheel.
                opacity: Math.max(0, 1.0 - 0.7 * Math.abs(Tumbler.displacement))
                scale: Math.max(0.5, 1.0 - 0.22 * Math.abs(Tumbler.displacement))
            }
        }
        onMovingChanged: if (!moving) spinner.settled()
    }

    Wheel {
        id: day
        objectName: "dateDay"
        accessibleName: "Tag"
        width: spinner.part("content").width * 0.22
        model: spinner.daysIn(month.currentIndex + 1, spinner.firstYear + year.currentIndex)
        label: function(i) { return (i + 1) + "." }
    }
    Wheel {
        id: month
        objectName: "dateMonth"
        accessibleName: "Monat"
        width: spinner.part("content").width * 0.48
        model: 12
        label: function(i) { return spinner.monthNames[i] }
    }
    Wheel {
        id: year
        objectName: "dateYear"
        accessibleName: "Jahr"
        width: spinner.part("content").width * 0.30
        model: spinner.lastYear - spinner.firstYear + 1
        label: function(i) { return String(spinner.firstYear + i) }
    }

    onRendererChanged: show()
    Component.onCompleted: show()
    Connections {
        target: spinner.renderer
        function onDateValueChanged() { spinner.show() }
    }
}
