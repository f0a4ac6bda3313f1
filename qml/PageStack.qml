pragma ComponentBehavior: Bound
import QtQuick

// A tab's stack of screen pages, with the slide between them: the part of a
// StackView the tab uses, without Qt Quick Templates (whose library and
// hundred types would be loaded and registered at every launch for it).
//
// Entries are {item} (a page made by the caller, which keeps it after the
// stack has taken it off) or {component, properties} (a covered page the
// stack builds once it is asked for it, and deletes when it takes it off).
// The top page is built at once. A push slides the new page in from the
// right over the old one, which moves 30 % of its width to the left; a pop
// slides the top page out to the right over the uncovered one. Covered
// pages are hidden once the slide has ended; the page's `stackStatus`
// follows (Activating and Deactivating while it slides), and a page taken
// off hears `removedFromStack` once it has left.
FocusScope {
    id: stack

    enum Status { Inactive, Deactivating, Activating, Active }

    property var entries: []
    readonly property int depth: entries.length
    readonly property ScreenPage currentItem: entries.length > 0 ? entries[entries.length - 1].item : null
    // A slide is under way.
    readonly property bool busy: sliding !== null

    property var sliding: null
    readonly property int duration: 180

    // Pushes `added` (entries as above) and shows the last one, sliding when
    // `animate`.
    function push(added: var, animate: bool) {
        endSlide()
        const leaving = currentItem
        const list = entries.slice()
        for (let i = 0; i < added.length; ++i)
            list.push({item: added[i].item || null, component: added[i].component || null,
                       properties: added[i].properties || null, owned: !added[i].item})
        const top = list[list.length - 1]
        if (top.item === null)
            build(top)
        top.item.z = list.length - 1
        entries = list
        top.item.visible = true
        const slide = animate && leaving !== null
        if (leaving !== null)
            leaving.stackStatus = slide ? PageStack.Deactivating : PageStack.Inactive
        top.item.stackStatus = slide ? PageStack.Activating : PageStack.Active
        if (slide)
            startSlide(top.item, stack.width, leaving, -stack.width * 0.3, null)
        else if (leaving !== null)
            leaving.visible = false
    }

    // Takes every page above `target` off (all but the first for null) and
    // shows `target`, sliding when `animate`.
    function pop(target: Item, animate: bool) {
        endSlide()
        if (entries.length < 2)
            return
        let index = 0
        if (target !== null) {
            index = entries.findIndex(e => e.item === target)
            if (index < 0 || index === entries.length - 1)
                return
        }
        const top = entries[entries.length - 1]
        const between = entries.slice(index + 1, entries.length - 1)
        const uncovered = entries[index]
        if (uncovered.item === null)
            build(uncovered)
        uncovered.item.z = index
        entries = entries.slice(0, index + 1)
        for (let i = 0; i < between.length; ++i)
            if (between[i].item !== null)
                takeOff(between[i])
        uncovered.item.visible = true
        top.item.stackStatus = animate ? PageStack.Deactivating : PageStack.Inactive
        uncovered.item.stackStatus = animate ? PageStack.Activating : PageStack.Active
        if (animate)
            startSlide(uncovered.item, -stack.width * 0.3, top.item, stack.width, top)
        else
            takeOff(top)
    }

    // The page at `index` (0 = first); a covered page not built yet is built
    // when `load`, else null.
    function get(index: int, load: bool): ScreenPage {
        if (index < 0 || index >= entries.length)
            return null
        const entry = entries[index]
        if (entry.item === null && load) {
            build(entry)
            entry.item.z = index
            entry.item.visible = false
        }
        return entry.item
    }

    function build(entry: var) {
        const properties = Object.assign({width: stack.width, height: stack.height}, entry.properties)
        const page = entry.component.createObject(stack, properties) as ScreenPage
        page.width = Qt.binding(() => stack.width)
        page.height = Qt.binding(() => stack.height)
        entry.item = page
    }

    // A page leaves the stack: hidden (unless it asked to stay shown until
    // its tab takes it out of the window), told, and deleted if the stack
    // built it.
    function takeOff(entry: var) {
        const page = entry.item
        page.stackStatus = PageStack.Inactive
        if (!page.shownWhenRemoved)
            page.visible = false
        page.removedFromStack()
        if (entry.owned)
            page.destroy()
    }

    function startSlide(entering: Item, enteringFrom: real, leaving: Item, leavingTo: real, removed: var) {
        sliding = {entering: entering, leaving: leaving, removed: removed}
        enterSlide.target = entering
        enterSlide.from = enteringFrom
        leaveSlide.target = leaving
        leaveSlide.to = leavingTo
        slide.start()
    }
    // Ends the slide under way at once (a push or pop during it).
    function endSlide() {
        if (sliding === null)
            return
        slide.complete()
        slideEnded()
    }
    function slideEnded() {
        const s = sliding
        if (s === null)
            return
        sliding = null
        if (s.removed !== null) {
            takeOff(s.removed)
        } else {
            s.leaving.visible = false
            s.leaving.stackStatus = PageStack.Inactive
        }
        s.entering.stackStatus = PageStack.Active
    }

    ParallelAnimation {
        id: slide
        XAnimator { id: enterSlide; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        XAnimator { id: leaveSlide; from: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        onFinished: stack.slideEnded()
    }
}
