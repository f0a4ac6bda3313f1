import QtQuick
import Blinkwerk.Native

// One row of a group list: title, subtitle (no space when empty), the two
// blank lines and the separator, with a chevron that says "opens".
Item {
    id: row
    property var record
    readonly property alias renderer: renderer
    readonly property bool tablet: renderer.design.geraeteKlasse === "tablet"
    // Room around the text, on top of the blank lines of the design record.
    readonly property real padding: Theme.u((renderer.design.ZeilenHoehe || 35) * 0.6)
    readonly property real inset: Theme.u(tablet ? 60 : 40)
    signal clicked()

    implicitHeight: vGruppe.implicitHeight

    ViewsInGruppeInnerClass0 {
        id: renderer
        item: row.record || ({})
    }

    Rectangle {
        anchors.fill: parent
        color: mouse.pressed ? Theme.primaryLight : Theme.surface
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
            color: renderer.titelFarbe !== "" ? renderer.titelFarbe : Theme.text
            font.family: Theme.fontRegular
            font.pixelSize: Theme.u(App.style("Liste_Titel", "fontSize") || 45)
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
            font.pixelSize: Theme.u(App.style("Liste_Subtitel", "fontSize") || 34)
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

    // Chevron: this row opens something.
    Canvas {
        id: chevron
        anchors { right: parent.right; rightMargin: row.inset * 0.8; verticalCenter: parent.verticalCenter }
        width: Theme.u(tablet ? 24 : 18)
        height: width * 1.7
        onPaint: {
            const ctx = getContext("2d")
            const w = Math.max(2, Theme.u(tablet ? 4.5 : 3.5))
            ctx.reset()
            ctx.strokeStyle = "#9AA8A5"
            ctx.lineWidth = w
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(w, w)
            ctx.lineTo(width - w, height / 2)
            ctx.lineTo(w, height - w)
            ctx.stroke()
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: row.clicked()
    }
}
