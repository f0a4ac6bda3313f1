pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls.Basic

// The date spinner of a content row: day, month and year side by side in a
// spinner-list frame. The renderer gives the date shown; every date the user
// settles on goes back to it.
SkinSpinnerFrame {
    id: spinner
    property var renderer
    property real fontPixelSize: Theme.u(35)
    readonly property var monthNames: Texts.monatsnamen
    readonly property int firstYear: renderer ? renderer.dateFirstYear : 2000
    readonly property int lastYear: renderer ? renderer.dateLastYear : 2000
    readonly property alias dayTumbler: day
    readonly property alias monthTumbler: month
    readonly property alias yearTumbler: year


    // What the wheels show: day (0), month (1) or year (2) number `i`.
    function label(wheel: int, i: int): string {
        if (wheel === 0)
            return (i + 1) + "."
        if (wheel === 1)
            return monthNames[i]
        return String(firstYear + i)
    }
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
        id: wheel
        // Three lines of the selection band's height, centred in the well.
        height: 3 * spinner.selectionHeight
        anchors.verticalCenter: parent.verticalCenter
        visibleItemCount: 3
        property int art: 0
        // Read with the value it shows; Up/Down turn it.
        property string accessibleName
        activeFocusOnTab: true
        function turn(d: int) {
            currentIndex = Math.max(0, Math.min(count - 1, currentIndex + d))
            spinner.settled()
        }
        Keys.onUpPressed: turn(-1)
        Keys.onDownPressed: turn(1)
        FocusRing {}
        // What a screen reader reads and turns. (Workaround, Qt 6.4: it takes
        // a Tumbler's role from the control itself, which has none. Still
        // needed? Drop this item and run Rows.EachKindOnAPhone, which reads
        // each wheel's role: while Qt gives it none, it fails.)
        Item {
            objectName: wheel.objectName + "_vorlesen"
            anchors.fill: parent
            Accessible.role: Accessible.SpinBox
            Accessible.name: wheel.accessibleName + ": " + spinner.label(wheel.art, wheel.currentIndex)
            Accessible.focusable: true
            Accessible.focused: wheel.activeFocus
            Accessible.onIncreaseAction: wheel.turn(1)
            Accessible.onDecreaseAction: wheel.turn(-1)
        }
        delegate: Component {
            Text {
                id: wheelText
                required property int index
                text: spinner.label(wheel.art, wheelText.index)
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
        accessibleName: Texts.vorlesen("tag")
        width: spinner.part("content").width * 0.22
        // Always 31 days: a model that follows the month would reset the
        // wheel whenever the month turns. A day past the month's last is
        // taken as the last one, and the wheel then shows that.
        model: 31
        art: 0
    }
    Wheel {
        id: month
        objectName: "dateMonth"
        accessibleName: Texts.vorlesen("monat")
        width: spinner.part("content").width * 0.48
        model: 12
        art: 1
    }
    Wheel {
        id: year
        objectName: "dateYear"
        accessibleName: Texts.vorlesen("jahr")
        width: spinner.part("content").width * 0.30
        model: spinner.lastYear - spinner.firstYear + 1
        art: 2
    }

    onRendererChanged: show()
    Component.onCompleted: show()
    Connections {
        target: spinner.renderer
        function onDateValueChanged() { spinner.show() }
    }
}
