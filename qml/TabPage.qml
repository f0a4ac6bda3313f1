import QtQuick
import Blinkwerk.Native
import QtQuick.Controls

// One tab: a StackView that follows the tab's stack of navigation records.
// When the tab is first shown, every saved screen is pushed at once, so only
// the top one is built; covered screens are built when they are uncovered.
Item {
    id: tab
    property var tabStack
    property bool current: false
    readonly property bool hidesTabBar: stack.currentItem ? stack.currentItem.hidesTabBar === true : false
    readonly property alias stackView: stack

    function pageFor(kind) { return kind === "content" ? contentPage : groupPage }

    // Whether the screen at `index` (0 = first) has been built.
    function isBuilt(index) { return stack.get(index, StackView.DontLoad) !== null }

    function storeState() {
        if (stack.currentItem && stack.currentItem.storeState)
            stack.currentItem.storeState()
    }

    onCurrentChanged: {
        if (!stack.currentItem)
            return
        if (current)
            stack.currentItem.screenActivated()
        else
            stack.currentItem.screenDeactivated()
    }

    Component { id: contentPage; StandardViewPage {} }
    Component { id: groupPage; ViewsInGruppePage {} }

    StackView {
        id: stack
        anchors.fill: parent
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

    function deactivateTop() {
        if (stack.currentItem && stack.currentItem.screenDeactivated)
            stack.currentItem.screenDeactivated()
    }

    function flushPushes() {
        if (pendingPushes.length === 0)
            return
        const items = []
        for (let i = 0; i < pendingPushes.length; ++i) {
            items.push(pageFor(pendingPushes[i].kind))
            items.push({navigationRecord: pendingPushes[i].record, tabStack: tab.tabStack})
        }
        pendingPushes = []
        deactivateTop()
        stack.push(items, Display.animations ? StackView.PushTransition : StackView.Immediate)
    }

    Connections {
        target: tab.tabStack
        function onPushRequested(kind, record) {
            tab.pendingPushes = tab.pendingPushes.concat([{kind: kind, record: record}])
            Qt.callLater(tab.flushPushes)
        }
        function onPopRequested() {
            tab.flushPushes()
            tab.deactivateTop()
            stack.pop(Display.animations ? StackView.PopTransition : StackView.Immediate)
        }
        function onPopToFirstRequested() {
            tab.flushPushes()
            tab.deactivateTop()
            stack.pop(null, Display.animations ? StackView.PopTransition : StackView.Immediate)
        }
    }

    Component.onCompleted: {
        const entries = tabStack.entries
        const items = []
        for (let i = 0; i < entries.length; ++i) {
            items.push(pageFor(entries[i].kind))
            items.push({navigationRecord: entries[i].record, tabStack: tabStack})
        }
        stack.push(items, StackView.Immediate)
    }
}
