pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// Content screen: one entry's rows on a white sheet under the action bar.
// StandardView decides everything (buttons, pushes, the star, edit mode, the
// stored scroll position); this page draws it and forwards taps and the
// body's scroll offset.
ScreenPage {
    id: page
    hidesTabBar: view.hidesTabBar
    readonly property alias view: view
    readonly property alias scroller: scroller
    // Back, the keyboard and the search keys of the window (Main.qml).
    backButtonShown: view.backButtonShown
    onPressBack: view.zurueck()
    canUndo: view.undoShown
    onUndo: view.rueckgaengig()
    scrollArea: scroller
    scrollStep: lineHeight * 2

    readonly property bool tablet: App.geraeteKlasse === "tablet"
    // Sheet geometry: a margin around it, the rest of the window's width up
    // to a reading width that keeps lines comfortable (Skins.contentSheet).
    readonly property var sheetGeometry: Skins.contentSheet(width / Theme.lu, tablet)
    readonly property real sheetMargin: Theme.u(sheetGeometry.margin)
    readonly property real sheetWidth: Theme.u(sheetGeometry.width)
    readonly property real sheetX: (width - sheetWidth) / 2
    readonly property real sheetRadius: Theme.u(tablet ? 24 : 18)
    readonly property real sheetBorder: Math.max(1, Theme.u(1))
    readonly property real lineHeight: Theme.u(view.zeilenHoehe || (tablet ? 50 : 35))

    StandardView {
        id: view
        context: page.context
        navigationRecord: page.navigationRecord
        tabStack: page.tabStack
        listWidth: page.sheetWidth / Theme.lu
        pixelsPerUnit: Theme.lu
        // A stored offset being put back is given up when the screen is left.
        onActiveChanged: if (!active) page.restoreTarget = -1
    }

    // ---- events of the tab's stack ------------------------------------------
    // The tab and the stack both report; the screen acts on each change of
    // state once.
    onActivate: view.activate()
    onDeactivate: view.deactivate()
    onSpeichereStatus: view.speichereStatus()
    onReleaseRows: scroller.model = null

    onStackStatusChanged: {
        if (stackStatus === PageStack.Active)
            activate()
        else
            deactivate()
    }


    // A stored offset is followed while the list lays out the rows it
    // reaches (their heights replace its estimates), until the offset stays
    // put for two frames or the user scrolls.
    property real restoreTarget: -1
    property int restoreSteady: 0
    function applyRestore() {
        if (restoreTarget < 0)
            return
        const maxY = Math.max(0, scroller.contentHeight + scroller.topMargin + scroller.bottomMargin - scroller.height)
        const y = Math.max(0, Math.min(restoreTarget, maxY)) - scroller.topMargin
        if (Math.abs(scroller.contentY - y) < 0.5) {
            restoreSteady += 1
        } else {
            restoreSteady = 0
            scroller.contentY = y
        }
        if (restoreSteady >= 2 || restoreTries.count > 60) {
            restoreTarget = -1
            restoreTries.stop()
        }
    }
    Timer {
        id: restoreTries
        property int count: 0
        interval: 16
        repeat: true
        onTriggered: { count += 1; page.applyRestore() }
    }
    onRestoreTargetChanged: {
        restoreSteady = 0
        restoreTries.count = 0
        if (restoreTarget >= 0)
            restoreTries.start()
    }

    Connections {
        target: view
        function onScrollRequested(pixels) {
            page.restoreTarget = pixels
            page.applyRestore()
        }
    }


    // ---- look ---------------------------------------------------------------
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ActionBar {
        id: bar
        objectName: "actionBar"
        z: 2
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: !page.questionShown
        title: view.title

        navigationItems: [
            IconButton {
                objectName: "iconZurueck"
                visible: view.backButtonShown
                size: bar.height
                icon: "Icon_Back"
                onClicked: view.zurueck()
            }
        ]

        // In reading order, left to right, the star outermost: no-ads,
        // imprint, on the shopping list share and, in edit mode, clear,
        // then edit and the star.
        IconButton {
            objectName: "B_NoAds"
            visible: view.noAdsButtonShown
            size: bar.height
            icon: "Icon_NoAds"
            onClicked: view.noAds()
        }
        IconButton {
            objectName: "iconImpressum"
            visible: view.imprintButtonShown
            size: bar.height
            icon: "Icon_Impressum"
            onClicked: view.iconImpressumTap()
        }
        IconButton {
            objectName: "iconTeilen"
            visible: view.shareShown
            size: bar.height
            icon: "Icon_Teilen"
            accessibleName: Texts.einkaufslisteTeilen
            onClicked: view.teileListe()
        }
        IconButton {
            objectName: "iconLeeren"
            visible: view.clearShown
            size: bar.height
            icon: "Icon_Leeren"
            accessibleName: Texts.einkaufslisteLeeren
            onClicked: page.askClear()
        }
        IconButton {
            objectName: "iconBearbeiten"
            visible: view.editButtonShown
            size: bar.height
            icon: view.editIcon
            // Edit mode ends with a word, not with another pencil.
            text: view.editIcon === "icon_Stift_R" ? Texts.vorlesen("fertig") : ""
            onClicked: view.iconBearbeitenTap()
        }
        IconButton {
            objectName: "iconFavoriten"
            visible: view.starShown
            size: bar.height
            icon: view.starIcon
            onClicked: view.iconFavoritenTap()
        }
    }

    // The bar at the foot with „Rückgängig“: first after the action bar for
    // Tab and a screen reader, drawn over the rows.
    Loader {
        id: undoBar
        z: 3
        visible: !page.questionShown
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.u(page.tablet ? 48 : 28) }
        // The bar's own width, which it would otherwise take from the Loader.
        width: Math.min(page.width - 2 * Theme.u(page.tablet ? 48 : 24), Theme.u(1100))
        // Made with the page where it can show, so it fades in as before;
        // on any other page at the first message. (By its file: Qt 6.4's
        // Loader cannot make a component of this bound file later on. Still
        // needed? Make it an inline component again and run
        // ShoppingListExtras.UndoPutsTheRowAndBothTicksBack: while Qt
        // refuses, no bar shows.)
        active: view.dynamisch || view.undoShown || view.hinweis !== ""
        Component.onCompleted: setSource("UndoBar.qml", {
            objectName: "undoBar",
            shown: Qt.binding(() => view.undoShown || view.hinweis !== ""),
            message: Qt.binding(() => view.undoShown ? view.undoText : view.hinweis),
            actionText: Qt.binding(() => view.undoShown ? Texts.rueckgaengig : "")
        })
        onLoaded: {
            const bar = item as UndoBar
            bar.action.connect(view.rueckgaengig)
            bar.held.connect(view.undoHalten)
        }
    }
    // The body: a list of the rows on a white sheet. Only the rows in and
    // near the view exist as items; a row that goes away is removed alone,
    // and the list stays where it is.
    ListView {
        id: scroller
        objectName: "scroller"
        visible: !page.questionShown
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        model: view.zeilen
        boundsBehavior: Flickable.StopAtBounds
        // The arrow keys are the window's (from item to item, Main.qml).
        keyNavigationEnabled: false
        // Offsets are counted from the top of the content, above the margin.
        onContentYChanged: view.verticalScrollPosition = contentY + topMargin
        onContentHeightChanged: page.applyRestore()
        onMovementStarted: {
            page.restoreTarget = -1
            restoreTries.stop()
        }
        ScrollHint { flickable: scroller }

        topMargin: page.sheetMargin
        bottomMargin: page.sheetMargin

        // The start page's cleaning plan: a card of its own above the sheet,
        // always made with the list (its height is never an estimate), and
        // only on the start page: there from the list's first layout on, so
        // the list's origin is the same in every build.
        header: page.navigationRecord && page.navigationRecord.ViewID === "Startseite" && page.sheetWidth > 0 ? planCards.card : null
        PlanCardFactory {
            id: planCards
            screenPage: page
        }
        // The list keeps its first row where it is when the card above it
        // grows (its texts are laid out, a task comes due): at the list's
        // start the card stays in view, unless a stored offset is being put
        // back.
        readonly property real headerHeight: headerItem ? headerItem.height : 0
        property real shownHeaderHeight: 0
        onHeaderHeightChanged: {
            // By now the list's origin may already include the growth.
            const grown = Math.max(0, headerHeight - shownHeaderHeight)
            shownHeaderHeight = headerHeight
            if (page.restoreTarget >= 0 || contentY > originY - topMargin + grown + 1)
                return
            Qt.callLater(() => { if (page.restoreTarget < 0) scroller.contentY = scroller.originY - scroller.topMargin })
        }

        delegate: Item {
            id: slot
            required property StandardViewInnerClass0 renderer
            required property int index
            // The copies "000" and "990" of the first row only open and
            // close the sheet with some air.
            required property bool edge
            required property bool closing
            width: scroller.width
            height: edge ? page.lineHeight * (closing ? 1.5 : 0.5) : contentRow.implicitHeight
            // In the item tree in row order, as Tab and a reader take them.
            Component.onCompleted: Focus.keepInOrder(slot)
            onIndexChanged: Focus.keepInOrder(slot)

            // This row's strip of the sheet: its surface with the border at
            // both sides; the edge rows round its ends.
            Rectangle {
                objectName: "sheetStrip"
                x: page.sheetX
                width: page.sheetWidth
                height: parent.height
                color: slot.edge ? "transparent" : Theme.surface
                clip: slot.edge
                // The left border, or the rounded end of an edge row.
                Rectangle {
                    width: slot.edge ? parent.width : page.sheetBorder
                    y: slot.closing ? -page.sheetRadius : 0
                    height: parent.height + (slot.edge ? page.sheetRadius : 0)
                    radius: slot.edge ? page.sheetRadius : 0
                    color: slot.edge ? Theme.surface : Theme.sheetBorder
                    border.color: Theme.sheetBorder
                    border.width: slot.edge ? page.sheetBorder : 0
                }
                Rectangle {
                    visible: !slot.edge
                    x: parent.width - width
                    width: page.sheetBorder
                    height: parent.height
                    color: Theme.sheetBorder
                }
            }
            ContentRow {
                id: contentRow
                x: page.sheetX
                width: page.sheetWidth
                visible: !slot.edge
                renderer: slot.edge ? null : slot.renderer
            }
        }
    }

    // ---- shopping list: undo, confirmation of a share, clearing -------------
    // The bar, the question and the hint below are made only on the pages
    // that use them (the shopping list); every tip is spared them.
    // While the question is asked, the screen behind it is a picture of
    // itself: what shows through the dimmed backdrop is then not there for
    // the keyboard or a screen reader.
    property bool questionShown: false
    function askClear() {
        if (!confirmClear.item) {
            confirmClear.setSource("ConfirmBox.qml", {
                objectName: "confirmClear",
                title: Texts.einkaufslisteLeerenFrage,
                message: Qt.binding(() => Texts.leerenHinweis(view.itemCount)),
                confirmText: Texts.leeren,
                cancelText: Texts.abbrechen
            });
            const box = confirmClear.item as ConfirmBox
            box.confirmed.connect(view.leereListe)
            box.closing.connect(() => {
                page.questionShown = false
                behind.source = ""
            })
        }
        const question = confirmClear.item as ConfirmBox
        const grabbing = page.grabToImage((result) => {
            behind.source = result.url
            page.questionShown = true
            question.shown = true
        })
        if (!grabbing)
            question.shown = true
    }
    Image {
        id: behind
        objectName: "screenBehindQuestion"
        anchors.fill: parent
        z: 9
        visible: page.questionShown
        cache: false
        Accessible.ignored: true
    }
    // The question before the list is cleared, made when it is first asked.
    Loader {
        id: confirmClear
        z: 10
        anchors.fill: parent
    }
    // A dynamic entry without rows (the empty shopping list): made only
    // while it shows, so that no other page lays out its texts. (By its
    // file, as the undo bar.)
    Loader {
        width: Math.min(page.sheetWidth, Theme.u(900))
        x: (scroller.width - width) / 2
        y: scroller.y + Theme.u(page.tablet ? 260 : 180)
        active: !view.hasContentRows && view.dynamisch
        visible: !page.questionShown
        Component.onCompleted: setSource("EmptyListHint.qml", { tablet: Qt.binding(() => page.tablet) })
    }
}
