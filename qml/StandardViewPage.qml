pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls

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
    scrollArea: scroller
    scrollStep: lineHeight * 2

    readonly property bool tablet: App.geraeteKlasse === "tablet"
    // Sheet geometry: a margin around it, the rest of the window's width up
    // to a reading width that keeps lines comfortable (Skins.contentSheet).
    readonly property var sheetGeometry: Skins.contentSheet(width / Theme.lu, tablet)
    readonly property real sheetMargin: Theme.u(sheetGeometry.margin)
    readonly property real sheetWidth: Theme.u(sheetGeometry.width)
    readonly property real lineHeight: Theme.u(view.zeilenHoehe || (tablet ? 50 : 35))

    StandardView {
        id: view
        context: page.context
        navigationRecord: page.navigationRecord
        tabStack: page.tabStack
        listWidth: page.sheetWidth / Theme.lu
    }

    // ---- events of the tab's stack ------------------------------------------
    // The tab and the stack both report; each change of state runs once.
    property bool aktiv: false
    onAktiviere: {
        if (aktiv)
            return
        aktiv = true
        view.aktiviere()
    }
    onDeaktiviere: {
        if (!aktiv)
            return
        aktiv = false
        restoreTarget = -1
        view.deaktiviere()
    }
    onSpeichereStatus: view.speichereStatus()

    StackView.onStatusChanged: {
        if (StackView.status === StackView.Active)
            aktiviere()
        else
            deaktiviere()
    }

    // The rows at the top of the screen come with the first frame (on a tip:
    // the picture, the title and the start of the first section); the rest
    // are built in the frames right after, while the screen slides in.
    readonly property int rowsBuiltAtOnce: tablet ? 8 : 4

    // A stored offset is followed while the rows are still being built and
    // laid out (the sheet grows), until it is reached or the user scrolls.
    property real restoreTarget: -1
    function applyRestore() {
        if (restoreTarget < 0)
            return
        const maxY = Math.max(0, scroller.contentHeight - scroller.height)
        scroller.contentY = Math.max(0, Math.min(restoreTarget, maxY))
        if (maxY >= restoreTarget)
            restoreTarget = -1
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
        z: 2
        anchors { left: parent.left; right: parent.right; top: parent.top }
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

        // Right to left: the star outermost, then edit, imprint, no-ads; on
        // the shopping list share and, in edit mode, clear next to edit.
        IconButton {
            objectName: "iconFavoriten"
            visible: view.starShown
            size: bar.height
            icon: view.starIcon
            onClicked: view.iconFavoritenTap()
        }
        IconButton {
            objectName: "iconBearbeiten"
            visible: view.editButtonShown
            size: bar.height
            icon: view.editIcon
            onClicked: view.iconBearbeitenTap()
        }
        IconButton {
            objectName: "iconLeeren"
            visible: view.clearShown
            size: bar.height
            icon: "Icon_Leeren"
            accessibleName: Texts.einkaufslisteLeeren
            onClicked: confirmClear.shown = true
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
            objectName: "iconImpressum"
            visible: view.imprintButtonShown
            size: bar.height
            icon: "Icon_Impressum"
            onClicked: view.iconImpressumTap()
        }
        IconButton {
            objectName: "B_NoAds"
            visible: view.noAdsButtonShown
            size: bar.height
            icon: "Icon_NoAds"
            onClicked: view.noAds()
        }
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: view.hasContentRows ? sheet.height + 2 * page.sheetMargin : height
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: view.verticalScrollPosition = contentY
        onContentHeightChanged: page.applyRestore()
        onMovementStarted: page.restoreTarget = -1
        ScrollIndicator.vertical: ScrollIndicator {}

        Rectangle {
            id: sheet
            visible: view.hasContentRows
            x: (scroller.width - width) / 2
            y: page.sheetMargin
            width: page.sheetWidth
            height: sheetColumn.height
            radius: Theme.u(page.tablet ? 24 : 18)
            color: Theme.surface
            border.color: Theme.sheetBorder
            border.width: Math.max(1, Theme.u(1))

            Column {
                id: sheetColumn
                objectName: "viewListe"
                width: parent.width
                Repeater {
                    id: rowRepeater
                    model: view.zeilen
                    delegate: Loader {
                        id: slot
                        required property StandardViewInnerClass0 renderer
                        required property int index
                        // The copies "000" and "990" of the first row only
                        // open and close the sheet with some air.
                        required property bool edge
                        required property bool closing
                        width: sheetColumn.width
                        height: edge ? page.lineHeight * (closing ? 1.5 : 0.5) : (item ? (item as ContentRow).implicitHeight : 0)
                        // The rows of the first screen come with the page,
                        // the others are built while the first frames show.
                        asynchronous: index >= page.rowsBuiltAtOnce
                        Component.onCompleted: if (!edge) setSource("ContentRow.qml", {renderer: renderer})
                    }
                }
            }
        }

        // A dynamic entry without rows (the empty shopping list).
        Column {
            objectName: "emptyHint"
            visible: !view.hasContentRows && view.dynamisch
            width: Math.min(page.sheetWidth, Theme.u(900))
            x: (scroller.width - width) / 2
            y: Theme.u(page.tablet ? 260 : 180)
            spacing: Theme.u(24)
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.u(page.tablet ? 150 : 110)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.icon("Icon_K")
                opacity: 0.45
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Texts.einkaufslisteLeer
                color: Theme.text
                font.family: Theme.fontBold
                font.pixelSize: Theme.t(page.tablet ? 60 : 42)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Texts.einkaufslisteLeerHinweis
                color: Theme.textSecondary
                font.family: Theme.fontRegular
                font.pixelSize: Theme.t(page.tablet ? 46 : 33)
                lineHeight: 1.15
            }
        }
    }

    // ---- shopping list: undo, confirmation of a share, clearing -------------
    UndoBar {
        id: undoBar
        objectName: "undoBar"
        z: 3
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.u(page.tablet ? 48 : 28) }
        shown: view.undoShown || view.hinweis !== ""
        message: view.undoShown ? view.undoText : view.hinweis
        actionText: view.undoShown ? Texts.rueckgaengig : ""
        onAction: view.rueckgaengig()
    }
    ConfirmBox {
        id: confirmClear
        objectName: "confirmClear"
        title: Texts.einkaufslisteLeerenFrage
        message: Texts.leerenHinweis(view.itemCount)
        confirmText: Texts.leeren
        cancelText: Texts.abbrechen
        onConfirmed: view.leereListe()
    }
}
