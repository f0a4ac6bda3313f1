pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The app window: the app's frame (below the top margin and, in editions
// with adverts, below the banner) with six lazily built tabs and the tab bar.
Window {
    id: window
    objectName: "mainWindow"
    visible: true
    width: Display.windowWidth
    height: Display.windowHeight
    color: Theme.background
    title: Texts.fenstertitel

    readonly property var tabLabels: Texts.tabTitel
    readonly property var tabIcons: ["Icon_Haus", "Icon_Wedel", "Icon_A_Z", "Icon_K", "Icon_Stern", "Icon_CB"]
    // The tabs built so far: the first one shown, then each one selected.
    // Not a binding, so selecting a tab never drops the tabs built before.
    property var shownTabs: []
    property bool frameReady: false
    property bool currentHidesTabBar: false

    function updateTabBar() {
        const page = tabPage(App.currentTab)
        currentHidesTabBar = page !== null && page.hidesTabBar
    }

    function tabPage(i: int): TabPage {
        const page = tabRepeater.itemAt(i) as TabPage
        return page !== null && page.built ? page : null
    }
    function topScreen(): ScreenPage {
        const page = tabPage(App.currentTab)
        return page !== null ? page.obersteSeite() : null
    }

    // ---- keyboard and Back ----------------------------------------------
    // Back (Escape, Alt+Left, the system's Back key, the mouse's back
    // button) does what the C++ rules say for the screen on top; true when
    // the app handled it, false when the system should (leave the app).
    function handleBack(): bool {
        const top = topScreen()
        const action = Back.decide(App.tab(App.currentTab).depth, top !== null && top.backButtonShown,
                                   top !== null ? top.navigationRecord : ({}), Ads.interstitialVisible)
        if (action === "pressBack" && top !== null)
            top.pressBack()
        else if (action === "closeAdvert")
            Ads.dismissInterstitial()
        return action !== "leave"
    }
    property bool backKeyHandled: false
    function keyPressed(event: KeyEvent) {
        if (Back.isBackKey(event.key, event.modifiers)) {
            backKeyHandled = handleBack()
            event.accepted = backKeyHandled
            return
        }
        const top = topScreen()
        if (top === null || Ads.interstitialVisible)
            return
        const letter = event.text.length === 1
                       && (event.text.toUpperCase() !== event.text.toLowerCase() || /[0-9]/.test(event.text))
                       && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
        const area = top.scrollArea
        if (event.key === Qt.Key_F && (event.modifiers & Qt.ControlModifier) && top.searchable) {
            top.focusSearch()
            event.accepted = true
        } else if (event.key === Qt.Key_Z && (event.modifiers & Qt.ControlModifier)) {
            // Ctrl+Z takes back what the screen offers to take back.
            if (top.canUndo)
                top.undo()
            event.accepted = true
        } else if (area !== null && (event.key === Qt.Key_Down || event.key === Qt.Key_Up)
                   && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
            // Up and Down go from item to item of the list, and scroll
            // where the next one is further away.
            const next = Focus.arrowTarget(area, activeFocusItem, area, top.scrollStep, event.key === Qt.Key_Down)
            if (next !== null)
                next.forceActiveFocus(Qt.TabFocusReason)
            else if (Theme.scrollByKey(area, event.key, top.scrollStep))
                keepFocusInView(area, false)
            event.accepted = true
        } else if (area !== null && Theme.scrollByKey(area, event.key, top.scrollStep)) {
            keepFocusInView(area, event.key === Qt.Key_End)
            event.accepted = true
        } else if (letter && top.searchable) {
            // Typing on a searchable list starts the search with that letter.
            top.startSearch(event.text)
            event.accepted = true
        }
    }
    function keyReleased(event: KeyEvent) {
        // The release of a handled Back key is handled too (on Android an
        // unhandled release would still leave the app).
        if (Back.isBackKey(event.key, event.modifiers))
            event.accepted = backKeyHandled
    }
    // Whatever gets the keyboard focus is scrolled into view.
    onActiveFocusItemChanged: {
        const top = topScreen()
        if (top !== null && top.scrollArea !== null && activeFocusItem !== null)
            Theme.showInView(top.scrollArea, activeFocusItem)
        if (holdsFocus(activeFocusItem))
            remember(activeFocusItem)
        else
            guideFocus()
    }

    // ---- where the keyboard focus goes ------------------------------------
    // The focus never stays on something gone or hidden: a screen that is
    // shown gets it (back on a screen, the item it had), an item that goes
    // passes it to the nearest one, and scrolling keeps it in view
    // (FocusGuide decides where).
    property Item lastFocus: null
    property rect lastFocusRect
    property bool lastFocusInList: false
    property string lastFocusKind
    property Item lastFocusScreen: null
    // An item may keep the focus when it is shown and, inside the tabs,
    // on the screen on top of the current tab.
    function holdsFocus(item: Item): bool {
        if (item === null || item === appFrame || item === window.contentItem || !Focus.usable(item, null))
            return false
        // A list keeps the focus only while none of its items is in view
        // (it takes it when its focused row goes).
        const top = topScreen()
        if (top !== null && item === top.scrollArea && Focus.first(item, item) !== null)
            return false
        if (!Focus.contains(tabArea, item))
            return true
        return top !== null && Focus.contains(top, item)
    }
    function remember(item: Item) {
        lastFocus = item
        lastFocusRect = Focus.sceneRect(item)
        lastFocusKind = Focus.kindOf(item)
        const top = topScreen()
        lastFocusInList = top !== null && top.scrollArea !== null && Focus.contains(top.scrollArea, item)
        lastFocusScreen = top
        if (top !== null && Focus.contains(top, item))
            top.focusBefore = item
    }
    // After the events at hand (a push or pop completes, a removed row's
    // neighbours move up).
    function guideFocus() { focusLater.start() }
    Timer { id: focusLater; interval: 0; onTriggered: window.placeFocus() }
    Connections {
        target: Focus
        function onFocusHidden() { window.guideFocus() }
    }
    function placeFocus() {
        if (Ads.interstitialVisible || holdsFocus(activeFocusItem))
            return
        const top = topScreen()
        if (top === null)
            return
        let target = null
        if (top.focusBefore !== null && holdsFocus(top.focusBefore))
            target = top.focusBefore  // back on a screen: where it was
        else if (lastFocusScreen === top && lastFocusInList && lastFocusRect.height > 0 && top.scrollArea !== null
                 && (lastFocus === null || !holdsFocus(lastFocus)))
            target = Focus.nearest(top.scrollArea, lastFocusRect, lastFocusKind, top.scrollArea)  // its item went or hid
        if (target === null)
            target = Focus.landing(top, null)
        if (target === null && top.scrollArea !== null)
            target = top.scrollArea
        lastFocusRect = Qt.rect(0, 0, 0, 0)
        // (A list, a focus scope, would give it back to the row in it.)
        if (target === top.scrollArea && activeFocusItem !== null && Focus.contains(target, activeFocusItem))
            activeFocusItem.focus = false
        if (target !== null)
            target.forceActiveFocus(Qt.TabFocusReason)
    }
    // After a scroll by key: an item of the list that left the view gives
    // the focus to the first (or, after End, the last) one in view.
    function keepFocusInView(area: Flickable, toEnd: bool) {
        const f = activeFocusItem
        if (f !== null && Focus.contains(area, f) && Focus.usable(f, area))
            return
        if (f !== null && !Focus.contains(area, f) && f !== area && holdsFocus(f))
            return  // the action bar, the search field, the tab bar
        const target = toEnd ? Focus.last(area, area) : Focus.first(area, area)
        if (target !== null) {
            target.forceActiveFocus(Qt.TabFocusReason)
        } else {
            // Nothing to focus in view (a long text): the list itself. (A
            // list is a focus scope and would give the focus back to the
            // row that had it.)
            if (f !== null && Focus.contains(area, f))
                f.focus = false
            area.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    function storeState() {
        for (let i = 0; i < 6; ++i) {
            const page = tabPage(i)
            if (page !== null)
                page.speichereStatus()
        }
    }

    Connections {
        target: App
        function onCurrentTabChanged() {
            if (window.shownTabs.indexOf(App.currentTab) < 0)
                window.shownTabs = window.shownTabs.concat([App.currentTab])
            window.updateTabBar()
            window.guideFocus()
        }
    }

    // The window is the screen: the frame follows its height.
    onHeightChanged: if (frameReady) App.hostResized(height / Theme.lu)

    // The banner advert, drawn where the advert SDK puts it: at the top,
    // below the top margin. First in the window, as a reader meets it.
    // Under an interstitial (which covers everything) nothing else shows.
    AdvertBanner {
        objectName: "advertBanner"
        width: parent.width
        y: Theme.u(Ads.bannerOffset)
        height: Ads.bannerHeightFraction * window.height
        visible: Ads.bannerVisible && !Ads.interstitialVisible
    }

    // A focus scope: when a focused screen goes, the keyboard comes back
    // here, so Back and the other keys keep working.
    FocusScope {
        id: appFrame
        objectName: "appFrame"
        focus: true
        visible: !Ads.interstitialVisible
        Keys.onPressed: (event) => window.keyPressed(event)
        Keys.onReleased: (event) => window.keyReleased(event)
        width: parent.width
        y: window.frameReady ? Theme.u(App.appY) : 0
        height: window.frameReady ? Theme.u(App.appHeight) : parent.height

        Item {
            id: tabArea
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabBar.visible ? tabBar.top : parent.bottom }
            Repeater {
                id: tabRepeater
                model: 6
                delegate: TabPage {
                    objectName: "tabPage" + (index + 1)
                    anchors.fill: parent
                    shown: window.shownTabs.indexOf(index) >= 0
                    visible: current
                    onHidesTabBarChanged: window.updateTabBar()
                    onTopChanged: if (current) window.guideFocus()
                }
            }
        }

        TabBar {
            id: tabBar
            objectName: "tabBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            labels: window.tabLabels
            icons: window.tabIcons
            currentIndex: App.currentTab
            visible: !window.currentHidesTabBar
            onTabClicked: (i) => App.currentTab = i
        }
    }

    // The interstitial advert, over everything.
    AdvertInterstitial {
        objectName: "advertInterstitial"
        anchors.fill: parent
        z: 10
        onBackPressed: window.handleBack()
    }
    // The mouse's back button, anywhere in the window.
    MouseArea {
        anchors.fill: parent
        z: 20
        acceptedButtons: Qt.BackButton
        onPressed: (mouse) => { mouse.accepted = window.handleBack() }
    }

    // While changes cannot be saved: one notice above the tab bar, closed by
    // a tap, Enter or Escape.
    Rectangle {
        id: storeNotice
        objectName: "speicherHinweis"
        visible: App.speicherHinweis !== ""
        z: 5
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.u(16) }
        anchors.bottomMargin: Theme.u(150)
        property real textHeight: 0
        height: textHeight + Theme.u(40)
        radius: Theme.u(12)
        color: Theme.text
        activeFocusOnTab: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: App.speicherHinweis
        Accessible.onPressAction: App.schliesseSpeicherHinweis()
        Keys.onReturnPressed: App.schliesseSpeicherHinweis()
        Keys.onEscapePressed: App.schliesseSpeicherHinweis()
        // The text is made only while the notice shows: hidden, it would
        // open a font at a size nothing else draws at every launch.
        Repeater {
            model: storeNotice.visible ? 1 : 0
            delegate: Text {
                x: Theme.u(24)
                width: storeNotice.width - 2 * Theme.u(24)
                anchors.verticalCenter: parent.verticalCenter
                text: App.speicherHinweis
                color: Theme.surface
                wrapMode: Text.Wrap
                font.family: Theme.fontRegular
                font.pixelSize: Theme.u(30)
                onImplicitHeightChanged: storeNotice.textHeight = implicitHeight
                Component.onCompleted: storeNotice.textHeight = implicitHeight
            }
        }
        TapHandler { onTapped: App.schliesseSpeicherHinweis() }
    }

    Component.onCompleted: {
        Focus.watch(window)
        shownTabs = [App.currentTab]
        App.creationComplete(window.height / Theme.lu)
        window.frameReady = true
    }
}
