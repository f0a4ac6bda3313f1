pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Controls.Basic

// One tab: a StackView that carries out what the tab's stack (TabStack)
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
    function isBuilt(index) { return stack.get(index, StackView.DontLoad) !== null }

    function speichereStatus() {
        if (obersteSeite() !== null)
            obersteSeite().speichereStatus()
    }

    onCurrentChanged: {
        if (obersteSeite() === null)
            return
        if (current)
            obersteSeite().aktiviere()
        else
            obersteSeite().deaktiviere()
    }

    // The screen that leaves the top is deactivated before the next one is
    // built, so the new screen sees what the old one stored on leaving.
    function deactivateTop() {
        if (obersteSeite() !== null)
            obersteSeite().deaktiviere()
    }

    // StackView items for entries [{kind, record}, ...].
    function items(entries: var): var {
        const out = []
        for (let i = 0; i < entries.length; ++i) {
            out.push(pageFor(entries[i].kind))
            out.push({navigationRecord: entries[i].record, tabStack: tab.tabStack, context: tab.context})
        }
        return out
    }

    function build() {
        stack.push(items(tab.tabStack.attach()), StackView.Immediate)
    }

    StackView {
        id: stack
        anchors.fill: parent
        pushEnter: Transition { XAnimator { from: stack.width; to: 0; duration: 180; easing.type: Easing.OutCubic } }
        pushExit: Transition { XAnimator { from: 0; to: -stack.width * 0.3; duration: 180; easing.type: Easing.OutCubic } }
        popEnter: Transition { XAnimator { from: -stack.width * 0.3; to: 0; duration: 180; easing.type: Easing.OutCubic } }
        popExit: Transition { XAnimator { from: 0; to: stack.width; duration: 180; easing.type: Easing.OutCubic } }
    }

    Connections {
        target: tab.tabStack
        function onPushRequested(entries) {
            tab.deactivateTop()
            stack.push(tab.items(entries), Display.animations ? StackView.PushTransition : StackView.Immediate)
        }
        function onPopRequested(count) {
            tab.deactivateTop()
            const target = stack.get(Math.max(0, stack.depth - 1 - count), StackView.ForceLoad)
            stack.pop(target, Display.animations ? StackView.PopTransition : StackView.Immediate)
        }
        function onPopToFirstRequested() {
            tab.deactivateTop()
            stack.pop(null, Display.animations ? StackView.PopTransition : StackView.Immediate)
        }
    }
}
