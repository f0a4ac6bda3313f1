pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// What the tab knows of each page on its stack: both screens' pages are
// built with the navigation record, the tab's stack and the app's context,
// and answer the same lifecycle calls (their screen objects carry them out).
Item {
    required property var navigationRecord
    required property TabStack tabStack
    required property ScreenContext context
    property bool hidesTabBar: false

    // The tab tells the page: it became the active screen of its stack,
    // stopped being it, or the app leaves the foreground. (Signals, not
    // functions: the pages answer them in their own way.)
    signal activate()
    signal deactivate()
    signal speichereStatus()

    // Back and the keyboard (Main.qml): whether the page shows its back
    // button, what arrows and Page Up/Down scroll (by `scrollStep` pixels
    // per arrow), and whether it has a search field.
    property bool backButtonShown: false
    property Flickable scrollArea: null
    property real scrollStep: 0
    property bool searchable: false
    // The window asks the page to press its back button, to put the
    // keyboard into its search field, or to start a search with a letter.
    signal pressBack()
    // What the screen offers to take back (Ctrl+Z asks it to).
    property bool canUndo: false
    signal undo()
    // The item that had the keyboard focus on this screen, given back when
    // the screen is shown again (the window keeps it up to date).
    property Item focusBefore: null
    signal focusSearch()
    signal startSearch(string letter)

    // The stack has taken the page off (after the slide back); the tab then
    // lets it go in parts, first its rows (releaseRows), then the rest.
    signal removedFromStack()
    signal releaseRows()
    // Where the page is on its stack (PageStack.Status), set by the stack.
    property int stackStatus: PageStack.Inactive
    property bool shownWhenRemoved: false

    // The tab is popping this page: the stack leaves it shown at the end of
    // its slide, as the tab takes it out of the window then (hiding it first
    // would visit every item of the page once more for nothing).
    function leaveShown() { shownWhenRemoved = true }
}
