pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls

// One tab: a StackView that follows the tab's stack of navigation records.
// When the tab is first shown, every saved screen is pushed at once, so only
// the top one is built; covered screens are built when they are uncovered.
Item {
    id: tab
    required property int index
    readonly property TabStack tabStack: App.tab(index)
    readonly property ScreenContext context: App.context
    // The tab is the one selected.
    readonly property bool current: App.currentTab === index
    // A tab is built when it is first shown: its stack's screens are
    // pushed then, and only the top one is built.
    property bool shown: false
    readonly property bool built: stack.depth > 0
    onShownChanged: if (shown && stack.depth === 0) pushSaved()
    readonly property bool hidesTabBar: obersteSeite() !== null && obersteSeite().hidesTabBar
    readonly property alias stackView: stack

    function pageFor(kind: string): Component { return kind === "content" ? contentPage : groupPage }
    Component { id: contentPage; StandardViewPage {} }
    Component { id: groupPage; ViewsInGruppePage {} }
    function obersteSeite(): ScreenPage { return stack.currentItem as ScreenPage }

    // Whether the screen at `index` (0 = first) has been built.
    function isBuilt(index) { return stack.get(index, StackView.DontLoad) !== null }

    function speichereStatus() {
        if (obersteSeite() !== null)
            obersteSeite().speichereStatus()
    }

    onCurrentChanged: {
        if (obersteSeite() === null)
            return
        if (current) {
            rebuildTopIfStale()
            obersteSeite().aktiviere()
        } else {
            obersteSeite().deaktiviere()
        }
    }

    // A group list that comes back into view (its tab selected again, or the
    // screen over it popped) is discarded and built again from its
    // navigation record, so favourites added or removed meanwhile and tips
    // released by rating show at once. It restores its own search text and
    // position from what it stored when it was left.
    property bool rebuildWhenIdle: false
    function rebuildTopIfStale() {
        if (stack.busy) {  // a transition is running: rebuild when it ends
            rebuildWhenIdle = true
            return
        }
        const page = obersteSeite()
        if (page === null || !page.rebuildWhenShownAgain)
            return
        stack.replace(page, groupPage, tab.properties(page.navigationRecord), StackView.Immediate)
    }

    // What every page of this tab is built with.
    function properties(record: var): var {
        return {navigationRecord: record, tabStack: tab.tabStack, context: tab.context}
    }

    StackView {
        id: stack
        anchors.fill: parent
        onBusyChanged: {
            if (!busy && tab.rebuildWhenIdle) {
                tab.rebuildWhenIdle = false
                tab.rebuildTopIfStale()
            }
        }
        pushEnter: Transition { XAnimator { from: stack.width; to: 0; duration: 180; easing.type: Easing.OutCubic } }
        pushExit: Transition { XAnimator { from: 0; to: -stack.width * 0.3; duration: 180; easing.type: Easing.OutCubic } }
        popEnter: Transition { XAnimator { from: -stack.width * 0.3; to: 0; duration: 180; easing.type: Easing.OutCubic } }
        popExit: Transition { XAnimator { from: 0; to: stack.width; duration: 180; easing.type: Easing.OutCubic } }
    }

    // Pushes that arrive together (a screen that pushes the notice and the
    // rating screen while it is created) go onto the stack as one batch, so
    // only the top one is built; the covered ones are built when uncovered.
    // The screen that leaves the top is deactivated before the next one is
    // built, so the new screen sees what the old one stored on leaving.
    property var pendingPushes: []
    Timer { id: flushLater; interval: 0; onTriggered: tab.flushPushes() }

    function deactivateTop() {
        if (obersteSeite() !== null)
            obersteSeite().deaktiviere()
    }

    function flushPushes() {
        if (pendingPushes.length === 0)
            return
        const items = []
        for (let i = 0; i < pendingPushes.length; ++i) {
            items.push(pageFor(pendingPushes[i].kind))
            items.push(properties(pendingPushes[i].record))
        }
        pendingPushes = []
        deactivateTop()
        stack.push(items, Display.animations ? StackView.PushTransition : StackView.Immediate)
    }

    // Pops (to `target`: undefined = one screen, null = the first); a group
    // list that was covered and stays alive is rebuilt (see above), one that
    // is built only now is fresh anyway.
    function popAndRefresh(target: var) {
        const below = target === null ? stack.get(0, StackView.DontLoad)
                                      : stack.get(stack.depth - 2, StackView.DontLoad)
        if (target === null)
            stack.pop(null, Display.animations ? StackView.PopTransition : StackView.Immediate)
        else
            stack.pop(Display.animations ? StackView.PopTransition : StackView.Immediate)
        if (below !== null && below === stack.currentItem)
            rebuildTopIfStale()
    }

    Connections {
        target: tab.tabStack
        function onPushRequested(kind, record) {
            tab.pendingPushes = tab.pendingPushes.concat([{kind: kind, record: record}])
            flushLater.start()
        }
        function onPopRequested() {
            tab.flushPushes()
            tab.deactivateTop()
            tab.popAndRefresh(undefined)
        }
        function onPopToFirstRequested() {
            tab.flushPushes()
            tab.deactivateTop()
            tab.popAndRefresh(null)
        }
    }

    function pushSaved() {
        const entries = tab.tabStack.entries
        const items = []
        for (let i = 0; i < entries.length; ++i) {
            items.push(pageFor(entries[i].kind))
            items.push(properties(entries[i].record))
        }
        stack.push(items, StackView.Immediate)
    }
}
