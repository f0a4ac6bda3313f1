pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// One row of a group list: title, subtitle (no space when empty), the two
// blank lines and the separator, with a chevron that says "opens". What the
// row renderer decided for the item comes from the list's roles; the line
// weights, the same for every row, from the screen.
Item {
    id: row
    required property int index
    required property string viewID
    required property string titel
    required property string subtitel
    // "" keeps the title's own colour.
    required property string titelFarbe
    required property bool subtitelSichtbar
    // Font sizes of the style classes and line weights, in layout units.
    property real titelGroesse: 45
    property real subtitelGroesse: 34
    property real leerZeile: 0
    property real leerZeileVariabel: 0
    property real trennLinie: 0
    property real zeilenHoehe: 35
    property bool tablet: false
    // A further match of a search: one line of its text around the word
    // found (styled text, the word in bold; "" for none), the same as
    // plain text for screen readers, and whether the entry is reserved for
    // raters (a lock instead of the chevron; it does not open).
    property string auszugText: ""
    // The first further match carries the heading above them.
    property string ueberschriftText: ""
    property string vorlesenAuszug: ""
    property bool schloss: false
    // Room around the text, on top of the blank lines of the design record.
    readonly property real padding: Theme.u(zeilenHoehe * 0.6)
    readonly property real inset: Theme.u(tablet ? 60 : 40)
    signal clicked()

    // A row the list keeps for reuse (filtered away or scrolled out of the
    // cache) is hidden, so that Tab and a screen reader skip it; the rows
    // in use stay in the item tree in their list order, the order Tab and
    // a reader take them in.
    property bool inUse: true
    visible: inUse
    ListView.onPooled: inUse = false
    ListView.onReused: {
        inUse = true
        Focus.keepInOrder(row)
    }
    onIndexChanged: Focus.keepInOrder(row)
    Component.onCompleted: Focus.keepInOrder(row)

    // A screen reader reads the title and subtitle and can open the row.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: row.titel
    Accessible.description: {
        let teile = []
        for (const t of [row.subtitel, row.vorlesenAuszug, row.schloss ? Texts.vorlesen("nachBewertung") : ""])
            if (t !== "")
                teile.push(t)
        return teile.join(", ")
    }
    Accessible.focusable: true
    Accessible.onPressAction: row.clicked()
    Keys.onSpacePressed: row.clicked()
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    FocusRing { anchors.margins: Theme.u(4) }

    // The row's own ground in the list's colour, from just below its top
    // edge (the row above may end and draw its separator within the same
    // pixel) down to its separator: being opaque, it lets the software
    // renderer redraw a row that changes or moves as one rectangle, with
    // nothing below it. A pressed row is tinted whole.
    Rectangle {
        y: kopf.height + (mouse.pressed ? 0 : 1)
        width: row.width
        height: mouse.pressed ? row.height - kopf.height : trenn.y - 1 - kopf.height
        color: mouse.pressed ? Theme.primaryLight : Theme.surface
    }

    // From the top: the blank line of the design with its room, the title,
    // the subtitle (when there is one), the variable blank line with its
    // room, and the separator. Placed by plain bindings: a row that gets
    // another title only moves what is below it.
    // The heading of the further matches, above the row's own content.
    Rectangle {
        id: kopf
        objectName: "weitereTrefferUeberschrift"
        visible: row.ueberschriftText !== ""
        width: row.width
        height: visible ? kopfText.height + Theme.u(row.titelGroesse * 0.7) : 0
        color: Theme.background
        Text {
            id: kopfText
            x: row.inset
            width: parent.width - 2 * row.inset
            anchors.verticalCenter: parent.verticalCenter
            text: row.ueberschriftText
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontBold
            font.pixelSize: Theme.u(row.subtitelGroesse)
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    readonly property real oben: kopf.height + Theme.u(leerZeile) + padding
    readonly property real unten: Theme.u(leerZeileVariabel) + padding
    implicitHeight: trenn.y + trenn.height

    // The titles and subtitles are drawn as pictures (LargeText): a row
    // that moves, as every row below a change of the filter does, is drawn
    // again with one blend of each picture instead of glyph by glyph, and a
    // title shown before comes laid out and drawn from the shared caches.
    LargeText {
        id: titel
        objectName: "TitelLabel"
        x: row.inset
        y: row.oben
        width: row.width - row.inset - chevron.breite - row.inset * 1.2
        text: row.titel
        wrapMode: Text.WordWrap
        // Long titles get more lines with larger text before they are cut.
        maximumLineCount: Math.ceil(3 * Math.max(1, Theme.textScale))
        color: row.titelFarbe !== "" ? Theme.readable(row.titelFarbe) : Theme.text
        font.family: Theme.fontRegular
        font.pixelSize: Theme.u(row.titelGroesse)
        readonly property real hoehe: truncated ? gekuerzt.height : height
    }
    // A title of more lines than that: Text cuts it and elides its last
    // line (only then does it get the title).
    Text {
        id: gekuerzt
        x: titel.x
        y: titel.y
        width: titel.width
        visible: titel.truncated
        text: titel.truncated ? row.titel : ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: titel.maximumLineCount
        elide: Text.ElideRight
        color: titel.color
        font: titel.font
    }
    LargeText {
        id: subtitel
        objectName: "Subtitel"
        x: row.inset
        y: titel.y + titel.hoehe
        width: titel.width
        visible: row.subtitelSichtbar
        topPadding: Theme.u(4)
        // A hidden subtitle is not laid out.
        text: row.subtitelSichtbar ? row.subtitel : ""
        wrapMode: Text.WordWrap
        color: Theme.textSecondary
        font.family: Theme.fontRegular
        font.pixelSize: Theme.u(row.subtitelGroesse)
    }
    Text {
        id: auszug
        objectName: "Auszug"
        x: row.inset
        y: (row.subtitelSichtbar ? subtitel.y + subtitel.height : titel.y + titel.hoehe) + Theme.u(6)
        width: titel.width
        visible: row.auszugText !== ""
        text: row.auszugText
        textFormat: Text.StyledText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Theme.textSecondary
        font.family: Theme.fontRegular
        font.pixelSize: Theme.u(row.subtitelGroesse)
    }
    Rectangle {
        id: trenn
        objectName: "trennLinie"
        x: row.inset
        y: (auszug.visible ? auszug.y + auszug.height
                           : row.subtitelSichtbar ? subtitel.y + subtitel.height : titel.y + titel.hoehe) + row.unten
        width: row.width - row.inset
        height: Math.max(1, Theme.u(row.trennLinie))
        color: Theme.divider
    }

    // Chevron: this row opens something. Two strokes meeting at the tip,
    // drawn once and shared by every row (a plain image costs the drawing
    // of a frame little, where rotated strokes would be drawn anew in every
    // frame that touches the row).
    // Reserved for raters: a padlock, drawn, where the chevron would be.
    Item {
        id: schlossBild
        objectName: "Schloss"
        visible: row.schloss
        width: Theme.u(row.titelGroesse * 0.55)
        height: width * 1.25
        anchors { right: parent.right; rightMargin: row.inset * 0.8 - width / 4; verticalCenter: parent.verticalCenter }
        Rectangle {
            x: parent.width * 0.2
            width: parent.width * 0.6
            height: parent.height * 0.7
            radius: width / 2
            color: "transparent"
            border.color: Theme.iconMuted
            border.width: Math.max(2, parent.width * 0.13)
        }
        Rectangle {
            y: parent.height * 0.45
            width: parent.width
            height: parent.height * 0.55
            radius: width * 0.15
            color: Theme.iconMuted
        }
    }

    Image {
        id: chevron
        visible: !row.schloss
        // The strokes' centre lines span breite x hoehe; the image has room
        // for their round ends, in whole pixels.
        readonly property real breite: Theme.u(row.tablet ? 20 : 15)
        readonly property real hoehe: breite * 2
        readonly property real stroke: Math.max(2, Theme.u(row.tablet ? 4.5 : 3.5))
        anchors {
            right: parent.right
            rightMargin: row.inset * 0.8 - (width - breite) / 2
            verticalCenter: parent.verticalCenter
        }
        width: Math.ceil(breite + stroke)
        height: Math.ceil(hoehe + stroke)
        sourceSize.width: width
        sourceSize.height: height
        smooth: false
        source: "image://chevron/" + String(Theme.iconMuted).substring(1) + "/" + breite + "/" + hoehe + "/" + stroke
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: row.clicked()
    }
}
