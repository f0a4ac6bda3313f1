pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// One tab: a PageStack that carries out what the tab's stack (TabStack)
// decides. When the tab is first shown it builds the stack as the TabStack
// hands it over (only the top screen; covered ones are built when
// uncovered); afterwards it pushes the batches and pops the counts the
// TabStack asks for. Screens that come back into view are not built again:
// they follow the store.
Item {
    id: tab
    required property int index
    readonly property TabStack tabStack: App.tab(index)
    readonly property ScreenContext context: App.context
    // The tab is the one selected.
    readonly property bool current: App.currentTab === index
    // A tab is built when it is first shown.
    property bool shown: false
    readonly property bool built: stack.depth > 0
    onShownChanged: if (shown && stack.depth === 0) build()
    readonly property bool hidesTabBar: obersteSeite() !== null && obersteSeite().hidesTabBar
    readonly property alias stackView: stack
    // The screen on top changed (pushed, popped).
    signal topChanged()

    function pageFor(kind: string): Component {
        if (kind === "content")
            return contentPage
        if (groupPage === null) {
            groupPage = Qt.createComponent("ViewsInGruppePage.qml")
            if (groupPage.status === Component.Error)
                console.error(groupPage.errorString())
        }
        return groupPage
    }
    Component { id: contentPage; StandardViewPage {} }
    // The group list's page is compiled when a tab first shows one: the
    // start page is a content page, so the launch waits for no group list.
    property Component groupPage: null
    function obersteSeite(): ScreenPage { return stack.currentItem as ScreenPage }

    // Whether the screen at `index` (0 = first) has been built.
    function isBuilt(index) { return stack.get(index, false) !== null }

    function speichereStatus() {
        if (obersteSeite() !== null)
            obersteSeite().speichereStatus()
    }

    onCurrentChanged: {
        if (obersteSeite() === null)
            return
        if (current)
            obersteSeite().activate()
        else
            obersteSeite().deactivate()
    }

    // The screen that leaves the top is deactivated before the next one is
    // built, so the new screen sees what the old one stored on leaving.
    function deactivateTop() {
        if (obersteSeite() !== null)
            obersteSeite().deactivate()
    }
    // The top screen is popped: deactivated, and left shown by the stack
    // until the tab takes it out of the window (release()).
    function leaveTop() {
        deactivateTop()
        if (stack.depth > 1 && obersteSeite() !== null)
            obersteSeite().leaveShown()
    }
    // The page a pop uncovers was left 30 % of its width to the left by the
    // slide that covered it. Put back at its place while still hidden, it is
    // where the slide back ends, and the slide's end sets its x to the value
    // it has: setting it anew would make Qt's software renderer draw every
    // row of the page once more, in a frame that shows nothing new.
    function uncover(page: Item) {
        if (page !== null)
            page.x = 0
    }

    // Stack entries for entries [{kind, record}, ...]: the top screen as
    // a page made here (made()), the covered ones as components the
    // stack builds when they are uncovered.
    function items(entries: var): var {
        const out = []
        for (let i = 0; i < entries.length; ++i) {
            const properties = {navigationRecord: entries[i].record, tabStack: tab.tabStack, context: tab.context}
            if (i === entries.length - 1)
                out.push({item: made(entries[i].kind, properties)})
            else
                out.push({component: pageFor(entries[i].kind), properties: properties})
        }
        return out
    }

    // A page the stack builds it also deletes, all at once in the frame
    // that ends the slide back, which would make that frame long. A page
    // made here is only hidden by the stack when it is taken off; the
    // tab then takes it out of the window at once (so that nothing done to
    // it asks for a frame) and deletes it once the screen has settled, its
    // rows first, then the rest, each in a turn of the event loop of its
    // own.
    function made(kind: string, properties: var): ScreenPage {
        // Built at the stack's size (the screen lays out its rows and finds
        // its stored position by it), then sized by its own binding.
        properties.width = stack.width
        properties.height = stack.height
        const page = pageFor(kind).createObject(stack, properties) as ScreenPage
        page.width = Qt.binding(() => stack.width)
        page.height = Qt.binding(() => stack.height)
        page.removedFromStack.connect(() => tab.release(page))
        return page
    }
    // At most one page waits to be let go: a page left while another still
    // waits lets that one go at once, so pushes and pops at any pace (the
    // waiting step is put off by every push) never pile pages up.
    function release(page: ScreenPage) {
        page.parent = null
        while (releasing.pages.length > 0) {
            const older = releasing.pages.shift()
            if (!releasing.rowsReleased)
                older.releaseRows()
            releasing.rowsReleased = false
            older.destroy()
        }
        releasing.pages.push(page)
        releasing.interval = 40
        releasing.restart()
    }
    // A push while a page that was left still waits to be deleted: the
    // deletion would take its turns while the new page is made and drawn
    // (and slides in), so it waits until that page is shown.
    function postponeRelease() {
        if (releasing.running) {
            releasing.interval = Display.animations ? 220 : 40
            releasing.restart()
        }
    }
    Timer {
        id: releasing
        property var pages: []
        property bool rowsReleased: false
        // After the frame that ends the slide (frames come every 16 ms).
        interval: 40
        onTriggered: {
            interval = 40
            const page = pages[0]
            if (!rowsReleased) {
                rowsReleased = true
                page.releaseRows()
            } else {
                pages.shift()
                rowsReleased = false
                page.destroy()
            }
            if (pages.length > 0)
                start()
        }
    }

    function build() {
        stack.push(items(tab.tabStack.attach()), false)
    }

    PageStack {
        id: stack
        anchors.fill: parent
        onCurrentItemChanged: tab.topChanged()
    }

    Connections {
        target: tab.tabStack
        function onPushRequested(entries) {
            tab.postponeRelease()
            tab.deactivateTop()
            stack.push(tab.items(entries), Display.animations)
        }
        function onPopRequested(count) {
            tab.leaveTop()
            const target = stack.get(Math.max(0, stack.depth - 1 - count), true)
            tab.uncover(target)
            stack.pop(target, Display.animations)
        }
        function onPopToFirstRequested() {
            tab.leaveTop()
            tab.uncover(stack.get(0, true))
            stack.pop(null, Display.animations)
        }
    }
}
