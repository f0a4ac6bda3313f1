import QtQuick
import Blinkwerk.Native

// One row of a group list: title, subtitle (no space when empty), the two
// blank lines and the separator, with a chevron that says "opens". The row
// reads its item straight from the list's model (`modell`, row `zeile`).
Item {
    id: row
    property alias modell: renderer.liste
    property alias zeile: renderer.zeile
    // Font sizes of the style classes, in layout units.
    property real titelGroesse: 45
    property real subtitelGroesse: 34
    readonly property alias renderer: renderer
    readonly property bool tablet: renderer.tablet
    // Room around the text, on top of the blank lines of the design record.
    readonly property real padding: Theme.u((renderer.zeilenHoehe || 35) * 0.6)
    readonly property real inset: Theme.u(tablet ? 60 : 40)
    signal clicked()

    implicitHeight: vGruppe.implicitHeight

    // A screen reader reads the title and subtitle and can open the row.
    Accessible.role: Accessible.Button
    Accessible.name: renderer.titel
    Accessible.description: renderer.subtitel
    Accessible.focusable: true
    Accessible.onPressAction: row.clicked()
    Keys.onSpacePressed: row.clicked()
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    FocusRing { anchors.margins: Theme.u(4) }

    ViewsInGruppeInnerClass0 { id: renderer }
    // A row taken from the pool may come back at its old index, for
    // another item.
    ListView.onReused: renderer.ladeNeu()

    // The list is white already; only a pressed row gets a tint.
    Rectangle {
        anchors.fill: parent
        visible: mouse.pressed
        color: Theme.primaryLight
    }

    Column {
        id: vGruppe
        objectName: "VGruppe"
        width: parent.width

        Item {
            objectName: "leerZeile"
            width: parent.width
            height: Theme.u(renderer.leerZeile) + row.padding
        }
        Text {
            id: titel
            objectName: "TitelLabel"
            x: row.inset
            width: parent.width - row.inset - chevron.width - row.inset * 1.2
            text: renderer.titel
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: renderer.titelFarbe !== "" ? Theme.readable(renderer.titelFarbe) : Theme.text
            font.family: Theme.fontRegular
            font.pixelSize: Theme.u(row.titelGroesse)
        }
        Text {
            objectName: "Subtitel"
            x: row.inset
            width: titel.width
            height: renderer.subtitelSichtbar ? implicitHeight : 0
            visible: renderer.subtitelSichtbar
            topPadding: Theme.u(4)
            text: renderer.subtitel
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontRegular
            font.pixelSize: Theme.u(row.subtitelGroesse)
        }
        Item {
            objectName: "leerZeileVariabel"
            width: parent.width
            height: Theme.u(renderer.leerZeileVariabel) + row.padding
        }
        Rectangle {
            objectName: "trennLinie"
            x: row.inset
            width: parent.width - row.inset
            height: Math.max(1, Theme.u(renderer.trennLinie))
            color: Theme.divider
        }
    }

    // Chevron: this row opens something. Two strokes meeting at the tip.
    Item {
        id: chevron
        anchors { right: parent.right; rightMargin: row.inset * 0.8; verticalCenter: parent.verticalCenter }
        width: Theme.u(tablet ? 20 : 15)
        height: width * 2
        readonly property real stroke: Math.max(2, Theme.u(tablet ? 4.5 : 3.5))
        readonly property real arm: Math.sqrt(width * width + height * height / 4)
        Repeater {
            model: 2
            Rectangle {
                antialiasing: true
                width: chevron.arm + chevron.stroke
                height: chevron.stroke
                radius: height / 2
                color: Theme.iconMuted
                x: chevron.width / 2 - width / 2
                y: (index === 0 ? chevron.height / 4 : chevron.height * 3 / 4) - height / 2
                rotation: (index === 0 ? 1 : -1) * Math.atan2(chevron.height / 2, chevron.width) * 180 / Math.PI
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: row.clicked()
    }
}
