import QtQuick
import Blinkwerk.Native

// One content row, drawn from its renderer (placeholder until the row
// renderer is built).
Item {
    id: row
    property var renderer
    implicitHeight: label.implicitHeight + Theme.u(20)
    Text {
        id: label
        x: Theme.u(30)
        width: row.width - Theme.u(60)
        wrapMode: Text.WordWrap
        text: row.renderer && row.renderer.row ? (row.renderer.row.Inhalt || "") : ""
        font.family: Theme.fontRegular
        font.pixelSize: Theme.u(35)
        color: Theme.text
    }
}
