pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The tab bar of the six tabs, in one row with every tab built. The bar is
// one rectangle in the chrome colour; each tab draws the border graphic of
// its skin and state (the first tab has a skin of its own, the others
// share one) under its icon and label.
Item {
    id: bar
    property var labels: []
    property var icons: []
    property int currentIndex: 0
    signal tabClicked(int index)
    function step(from: int, by: int) {
        const to = (from + by + labels.length) % labels.length
        const item = tabs.itemAt(to)
        if (item !== null)
            item.forceActiveFocus(Qt.TabFocusReason)
        tabClicked(to)
    }
    readonly property bool tablet: App.geraeteKlasse === "tablet"
    readonly property real backgroundAlpha: 1
    // The icons shrink on tabs narrower than they are.
    readonly property real iconSize: Math.min(Theme.u(tablet ? 56 : 46),
                                              Math.max(1, labels.length > 0 ? width / labels.length - Theme.u(12) : 1))
    readonly property real spacing: Theme.u(tablet ? 6 : 4)
    readonly property real padding: Theme.u(tablet ? 10 : 7)
    // One size for every label, fitted to the tabs' width at the text
    // scale's size: one line, two, or icons only (TabLabelLayout).
    TabLabelLayout {
        id: fit
        labels: bar.labels
        width: bar.labels.length > 0 ? bar.width / bar.labels.length - Theme.u(8) : 0
        // The face the selected label draws with, as it draws it.
        font.family: Theme.fontBold
        font.pixelSize: Math.max(1, Math.round(Theme.u(App.style("TabBar", "fontSize") || 16)))
    }
    // Until the labels are fitted (the bar has no width yet), the size they
    // are asked for: a font at a size no label draws would be opened for
    // nothing.
    readonly property real labelPixelSize: fit.pixelSize > 0 ? fit.pixelSize : fit.font.pixelSize
    FontMetrics {
        id: labelMetrics
        font.family: Theme.fontBold
        font.pixelSize: bar.labelPixelSize
    }
    // What each tab draws, from the top: the icon, the gap, the label's
    // lines; every tab the same, so icons and baselines line up.
    readonly property real labelHeight: fit.lines * labelMetrics.height
    readonly property real contentHeight: iconSize + (fit.lines > 0 ? spacing + labelHeight : 0)
    // Tall enough for the tab's icon and label at any text scale.
    implicitHeight: Math.max(Theme.u(tablet ? 130 : 110), contentHeight + 2 * padding)
    Accessible.role: Accessible.PageTabList
    Accessible.name: Texts.vorlesen("tabs")

    Rectangle {
        anchors.fill: parent
        color: Theme.chrome
        opacity: bar.backgroundAlpha
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(1, Theme.u(1))
        color: Theme.divider
    }
    Row {
        anchors.fill: parent
        Repeater {
            id: tabs
            model: bar.labels.length
            delegate: Item {
                id: tab
                required property int index
                objectName: "tab" + (index + 1)
                width: bar.width / bar.labels.length
                height: bar.height
                readonly property bool selected: tab.index === bar.currentIndex
                readonly property bool pressed: mouse.pressed
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: bar.labels[tab.index]
                Accessible.selectable: true
                Accessible.selected: selected
                Accessible.focusable: true
                Accessible.onPressAction: bar.tabClicked(tab.index)
                Keys.onSpacePressed: bar.tabClicked(tab.index)
                Keys.onReturnPressed: bar.tabClicked(tab.index)
                Keys.onEnterPressed: bar.tabClicked(tab.index)
                // Left and Right go to the tab beside it (round the ends).
                Keys.onLeftPressed: bar.step(tab.index, -1)
                Keys.onRightPressed: bar.step(tab.index, 1)
                FocusRing { anchors.margins: 0 }

                Image {
                    anchors.fill: parent
                    source: "qrc:/skins/" + Skins.tabGraphic(tab.index, tab.pressed, tab.selected) + ".svg"
                    // Before the window is laid out the tab has no width;
                    // drawn at none, the graphic would follow its own aspect
                    // (a picture 1.6 times the tab's width that would stay
                    // unused in Qt's cache of pictures), at one pixel it
                    // costs nothing.
                    sourceSize.width: Math.max(1, width)
                    sourceSize.height: Math.max(1, height)
                    fillMode: Image.Stretch
                }
                Image {
                    id: icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.round((tab.height - bar.contentHeight) / 2)
                    width: bar.iconSize
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                    source: Theme.icon(bar.icons[tab.index] + (tab.selected ? "_aktiv" : ""))
                }
                Text {
                    objectName: "tabLabel" + (tab.index + 1)
                    visible: fit.mode !== TabLabelLayout.IconsOnly
                    anchors.top: icon.bottom
                    anchors.topMargin: bar.spacing
                    x: Theme.u(4)
                    width: tab.width - Theme.u(8)
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: fit.shown.length > tab.index ? fit.shown[tab.index] : ""
                    lineHeightMode: Text.FixedHeight
                    lineHeight: labelMetrics.height
                    color: tab.selected ? Theme.primaryDark : Theme.textSecondary
                    font.family: tab.selected ? Theme.fontBold : Theme.fontRegular
                    font.pixelSize: bar.labelPixelSize
                    Accessible.ignored: true
                }
                MouseArea { id: mouse; anchors.fill: parent; onClicked: bar.tabClicked(tab.index) }
            }
        }
    }
}
