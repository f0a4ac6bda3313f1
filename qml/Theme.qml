pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// Colours, fonts and the layout unit of the app. All sizes are layout units
// of a 320-dpi screen; `u(n)` turns them into pixels of this screen.
QtObject {
    readonly property real lu: Display.lu
    function u(n) { return n * lu }

    // The colours of the light or dark palette (Appearance, from the one
    // table of colour roles in C++).
    readonly property var palette: Appearance.colours
    readonly property bool dark: Appearance.dark
    readonly property color background: palette.background
    readonly property color surface: palette.surface
    readonly property color primary: palette.primary
    readonly property color primaryDark: palette.primaryDark
    readonly property color primaryLight: palette.primaryLight
    readonly property color chrome: palette.chrome
    readonly property color text: palette.text
    readonly property color textSecondary: palette.textSecondary
    readonly property color placeholder: palette.placeholder
    readonly property color divider: palette.divider
    readonly property color sheetBorder: palette.sheetBorder
    readonly property color inputBorder: palette.inputBorder
    readonly property color iconMuted: palette.iconMuted
    readonly property color focusRing: palette.focusRing
    readonly property color link: palette.link
    readonly property color danger: palette.danger
    readonly property color buttonFill: palette.buttonFill
    readonly property color buttonPressed: palette.buttonPressed
    readonly property color onButton: palette.onButton
    readonly property color textShadow: palette.textShadow
    readonly property color advertTagFill: palette.advertTagFill
    readonly property color advertTagText: palette.advertTagText
    readonly property color advertFill: palette.advertFill
    readonly property color advertText: palette.advertText
    readonly property color onSpinner: palette.onSpinner

    // The text scale (system or --text-scale). Style-class sizes already
    // carry it; `t(n)` scales a text size of n layout units that is not a
    // style class's.
    readonly property real textScale: Appearance.textScale
    function t(n) { return n * textScale * lu }

    // Touch targets: the least hit extent, and how far a hit area reaches
    // beyond an element drawn `px` pixels large.
    readonly property real touchMinimum: u(Skins.touchMinimum())
    function hitOutset(px) { return Math.max(0, (touchMinimum - px) / 2) }

    // A colour that content gives (code colours, the black of an uncoloured
    // title), readable in the palette in force.
    function readable(c) { return c ? Appearance.readable(c) : c }

    readonly property string fontRegular: "RobotoRegular"
    readonly property string fontBold: "RobotoBold"

    // InhaltFarbe / TitelFarbe codes; "" for any other code.
    function codeColor(code) { return Appearance.codeColourName(code) }

    // Keyboard scrolling of a list or content area: arrows by `step`
    // pixels, Page Up/Down by most of a page, Home/End to the ends. True
    // when the key scrolls.
    function scrollByKey(flickable, key, step) {
        // The range includes the margins above and below the content.
        const top = flickable.originY - flickable.topMargin
        const bottom = Math.max(top, flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height)
        let y = flickable.contentY
        switch (key) {
        case Qt.Key_Down: y += step; break
        case Qt.Key_Up: y -= step; break
        case Qt.Key_PageDown: y += flickable.height * 0.9; break
        case Qt.Key_PageUp: y -= flickable.height * 0.9; break
        case Qt.Key_Home: y = top; break
        case Qt.Key_End: y = bottom; break
        default: return false
        }
        flickable.cancelFlick()
        // A list knows its real ends only once it has laid out the rows
        // there (until then its height is an estimate): it goes to them
        // itself, then on to the margin beyond.
        if (key === Qt.Key_Home && flickable.positionViewAtBeginning !== undefined) {
            flickable.positionViewAtBeginning()
            flickable.contentY = flickable.originY - flickable.topMargin
        } else if (key === Qt.Key_End && flickable.positionViewAtEnd !== undefined) {
            flickable.positionViewAtEnd()
            flickable.contentY = Math.max(flickable.originY - flickable.topMargin,
                                          flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height)
        } else {
            flickable.contentY = Math.max(top, Math.min(bottom, y))
        }
        return true
    }
    // Scrolls a list or content area so that `item`, one of its own items,
    // is in view (the keyboard focus moved to it).
    function showInView(flickable, item) {
        let p = item
        while (p && p !== flickable.contentItem)
            p = p.parent
        if (!p)
            return
        const r = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
        const margin = u(24)
        // An item taller than the view (a long note) that is already partly
        // in view stays where it is: jumping to its top would move the
        // place being read or typed out of view.
        const overlaps = r.y < flickable.contentY + flickable.height && r.y + r.height > flickable.contentY
        if (overlaps && r.height > flickable.height - 2 * margin)
            return
        if (r.y < flickable.contentY + margin)
            flickable.contentY = Math.max(flickable.originY - flickable.topMargin, r.y - margin)
        else if (r.y + r.height > flickable.contentY + flickable.height - margin)
            flickable.contentY = Math.min(flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height,
                                          r.y + r.height - flickable.height + margin)
    }

    function icon(name) { return "qrc:/icons/" + name + ".svg" }
}
