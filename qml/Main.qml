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
        if (event.key === Qt.Key_F && (event.modifiers & Qt.ControlModifier) && top.searchable) {
            top.focusSearch()
            event.accepted = true
        } else if (top.scrollArea !== null && Theme.scrollByKey(top.scrollArea, event.key, top.scrollStep)) {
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
        }
    }

    // The window is the screen: the frame follows its height.
    onHeightChanged: if (frameReady) App.hostResized(height / Theme.lu)

    // A focus scope: when a focused screen goes, the keyboard comes back
    // here, so Back and the other keys keep working.
    FocusScope {
        id: appFrame
        objectName: "appFrame"
        focus: true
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

    // The adverts, drawn where the advert SDK puts them: the banner at the
    // top, below the top margin, and the interstitial over everything.
    AdvertBanner {
        objectName: "advertBanner"
        width: parent.width
        y: Theme.u(Ads.bannerOffset)
        height: Ads.bannerHeightFraction * window.height
    }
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
        height: noticeText.implicitHeight + Theme.u(40)
        radius: Theme.u(12)
        color: Theme.text
        activeFocusOnTab: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: App.speicherHinweis
        Accessible.onPressAction: App.schliesseSpeicherHinweis()
        Keys.onReturnPressed: App.schliesseSpeicherHinweis()
        Keys.onEscapePressed: App.schliesseSpeicherHinweis()
        Text {
            id: noticeText
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.u(24) }
            text: App.speicherHinweis
            color: Theme.surface
            wrapMode: Text.Wrap
            font.family: Theme.fontRegular
            font.pixelSize: Theme.u(30)
        }
        TapHandler { onTapped: App.schliesseSpeicherHinweis() }
    }

    Component.onCompleted: {
        shownTabs = [App.currentTab]
        App.creationComplete(window.height / Theme.lu)
        window.frameReady = true
    }
}
