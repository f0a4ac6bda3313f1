pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// Group list screen: a list of titles under an optional search field. The
// screen's decisions live in ViewsInGruppe; this page draws and forwards.
ScreenPage {
    id: page
    readonly property alias logic: logic
    readonly property alias list: liste
    // Back, the keyboard and the search keys of the window (Main.qml).
    backButtonShown: logic.zurueckSichtbar
    onPressBack: logic.zurueck()
    scrollArea: liste
    scrollStep: Theme.u(titelGroesse * 2)
    searchable: logic.suchfeldSichtbar
    onFocusSearch: {
        suchFeld.input.forceActiveFocus()
        suchFeld.input.selectAll()
    }
    // A letter typed on the list goes into the search field, which keeps
    // the keyboard for the letters that follow.
    onStartSearch: (letter) => {
        suchFeld.input.forceActiveFocus()
        suchFeld.input.insert(suchFeld.input.length, letter)
        suchFeld.edited(suchFeld.input.text)
    }
    readonly property bool tablet: App.geraeteKlasse === "tablet"
    readonly property real margin: Theme.u(tablet ? 48 : 30)
    readonly property real titelGroesse: App.style("Liste_Titel", "fontSize") || 45
    readonly property real subtitelGroesse: App.style("Liste_Subtitel", "fontSize") || 34

    // The screen keeps nothing else between builds: what it shows comes
    // from the catalogue now, what it remembers from the store.
    ViewsInGruppe {
        id: logic
        context: page.context
        navigationRecord: page.navigationRecord
        tabStack: page.tabStack
    }

    // ---- events of the tab's stack --------------------------------------
    // The tab deactivates its top screen when another is pushed over it,
    // when it is popped and when the tab is left.
    // Back in view: the list shows what is stored now (favourites added or
    // removed meanwhile, tips released by rating), in place.
    onActivate: logic.activate()
    onStackStatusChanged: if (stackStatus === PageStack.Active) activate()
    onDeactivate: {
        logic.deactivate()
        sichereStatus()
    }
    onSpeichereStatus: sichereStatus()

    // The first row in view (even partly), the part of it that is visible
    // and its height.
    function sichereStatus() {
        if (liste.count === 0) {
            logic.speicherStatus(-1, 1, 0)
            return
        }
        let i = liste.indexAt(liste.width / 2, liste.contentY)
        if (i < 0)
            i = liste.indexAt(liste.width / 2, liste.contentY + 1)
        const row = liste.itemAtIndex(Math.max(0, i))
        if (i < 0 || row === null) {
            logic.speicherStatus(0, 1, 0)
            return
        }
        const visible = Math.min(1, Math.max(0, (row.y + row.height - liste.contentY) / row.height))
        logic.speicherStatus(i, visible, row.height)
    }

    property bool wiederhergestellt: false
    function stelleStatusWiederHer() {
        // Waits until the list has its size: rows are laid out by it.
        if (wiederhergestellt || liste.height <= 0 || liste.width <= 0)
            return
        wiederhergestellt = true
        if (!logic.stelleWiederHer())
            return
        positioniere(logic.wiederherstellZeile, logic.wiederherstellVersatz)
        // Rows that were not built yet had estimated heights; once they are
        // laid out, the same position is taken again from their real ones.
        nachLayout.start()
    }

    // The row that was first in view goes back to the top of the list, and
    // the part of it that had been scrolled off stays off, so the list shows
    // what it showed when it was left.
    // The restore runs once the list has its size, after the events at hand.
    Timer { id: wiederherstellen; interval: 0; onTriggered: page.stelleStatusWiederHer() }
    Timer {
        id: nachLayout
        interval: 0
        onTriggered: page.positioniere(logic.wiederherstellZeile, logic.wiederherstellVersatz)
    }

    function positioniere(index: int, offset: real) {
        liste.positionViewAtIndex(index, ListView.Beginning)
        liste.forceLayout()
        const row = liste.itemAtIndex(index)
        if (row === null)
            return
        const maxY = Math.max(liste.originY, liste.originY + liste.contentHeight - liste.height)
        liste.contentY = Math.min(maxY, Math.max(liste.originY, row.y + offset))
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }

    ActionBar {
        id: bar
        objectName: "actionBar"
        width: parent.width
        z: 2
        title: logic.viewTitel
        navigationItems: [
            IconButton {
                objectName: "iconZurueck"
                icon: "Icon_Back"
                size: bar.height
                visible: logic.zurueckSichtbar
                onClicked: logic.zurueck()
            }
        ]
        IconButton {
            objectName: "B_NoAds"
            icon: "Icon_NoAds"
            size: bar.height
            visible: logic.noAdsSichtbar
            onClicked: logic.noAds()
        }
    }

    Column {
        id: vGruppe
        objectName: "VGruppe"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        Rectangle {
            id: suchBereich
            width: parent.width
            height: visible ? suchFeld.height + 2 * page.margin * 0.5 + suchPadding.height : 0
            visible: logic.suchfeldSichtbar
            color: Theme.background

            SearchField {
                id: suchFeld
                x: page.margin
                y: page.margin * 0.5
                width: parent.width - 2 * page.margin
                height: Theme.u(logic.suchTextHoehe || 70) * 1.15 * Math.max(1, Theme.textScale)
                prompt: logic.prompt
                text: logic.suchText
                ansage: logic.trefferAnsage
                onEdited: (text) => logic.suchText = text
                // Enter goes on to the first result (or stays, with none).
                onAccepted: {
                    const first = liste.count > 0 ? liste.itemAtIndex(0) : null
                    if (first !== null) {
                        liste.positionViewAtBeginning()
                        first.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
            Item {
                id: suchPadding
                objectName: "suchText_padding"
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.u(logic.leerZeile || 5)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.max(1, Theme.u(logic.trennLinie || 1))
                color: Theme.divider
            }
        }

        ListView {
            id: liste
            objectName: "angezeigteListe"
            width: parent.width
            height: parent.height - suchBereich.height
            clip: true
            model: logic.angezeigteListe
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            // Rows that scroll out or are filtered away are reused for the ones
            // that come in, so typing creates few new rows.
            reuseItems: true
            ScrollHint { flickable: liste }

            delegate: GroupListRow {
                id: zeile
                required property string auszug
                required property string auszugVorlesen
                required property bool gesperrt
                required property string ueberschrift
                ueberschriftText: ueberschrift
                auszugText: auszug
                vorlesenAuszug: auszugVorlesen
                schloss: gesperrt
                objectName: "item_" + viewID
                width: liste.width
                titelGroesse: page.titelGroesse
                subtitelGroesse: page.subtitelGroesse
                leerZeile: logic.leerZeile
                leerZeileVariabel: logic.leerZeileVariabel
                trennLinie: logic.trennLinie
                zeilenHoehe: logic.zeilenHoehe || 35
                tablet: page.tablet
                onClicked: {
                    suchFeld.commit()
                    logic.waehleAus(zeile.index)
                }
            }

            // A new search text shows its results from the top (rows that
            // come in above the first one in view would otherwise be placed
            // above it, out of sight).
            Connections {
                target: logic
                function onSuchTextChanged() { liste.positionViewAtBeginning() }
            }

            Component.onCompleted: wiederherstellen.start()
            onHeightChanged: if (!page.wiederhergestellt) wiederherstellen.start()
            onWidthChanged: if (!page.wiederhergestellt) wiederherstellen.start()

            // An empty list says why.
            Column {
                objectName: "leerHinweis"
                visible: liste.count === 0 && logic.leerTitel !== ""
                anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.u(page.tablet ? 160 : 110) }
                spacing: Theme.u(16)
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: logic.leerTitel
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: Theme.text
                    font.family: Theme.fontBold
                    font.pixelSize: Theme.u(page.titelGroesse)
                }
                Text {
                    x: page.margin * 2
                    width: parent.width - 4 * page.margin
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    visible: text !== ""
                    text: logic.leerText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: Theme.textSecondary
                    font.family: Theme.fontRegular
                    font.pixelSize: Theme.u(page.subtitelGroesse)
                }
                // The nearest word the tips know, tappable.
                Text {
                    id: vorschlag
                    objectName: "meintestDu"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 4 * page.margin)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    visible: logic.meintestDuText !== ""
                    text: logic.meintestDuText
                    color: Theme.link
                    font.underline: true
                    font.family: Theme.fontRegular
                    font.pixelSize: Theme.u(page.subtitelGroesse)
                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    Accessible.focusable: true
                    Accessible.onPressAction: logic.nimmVorschlag()
                    Keys.onSpacePressed: logic.nimmVorschlag()
                    Keys.onReturnPressed: logic.nimmVorschlag()
                    Keys.onEnterPressed: logic.nimmVorschlag()
                    FocusRing { anchors.margins: -Theme.u(6) }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -Theme.hitOutset(vorschlag.height)
                        onClicked: logic.nimmVorschlag()
                    }
                }
            }
        }
    }
}
