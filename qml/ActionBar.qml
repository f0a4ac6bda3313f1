pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The bar at the top of every screen, drawn by the action bar skin of the
// device class (App.style("ActionBar", "skin")): navigation content on the
// left, the title centred in the free width, action content on the right
// (in reading order, the last action item outermost). The geometry comes
// from the skin's numbers (ActionBarGeometry); this file only draws it.
Item {
    id: bar
    property string title
    default property alias actionItems: actions.data
    property alias navigationItems: navigation.data
    // Custom title content, shown instead of the title text.
    property alias titleItems: titleContent.data
    // "left", "center" or "right".
    property string titleAlign: "center"
    property real titlePaddingLeft: 0
    property real titlePaddingRight: 0

    readonly property string skin: App.style("ActionBar", "skin") || "ActionBarIOS7"
    readonly property color chromeColor: Theme.chrome
    readonly property real backgroundAlpha: 1
    readonly property color textShadowColor: Theme.textShadow
    readonly property real textShadowAlpha: 0.9

    // Where each part goes, computed from what the bar holds; a part's
    // bindings run only when its own box changes.
    readonly property ActionBarGeometry geometry: ActionBarGeometry {
        lu: Theme.lu
        skin: bar.skin
        width: bar.width
        height: bar.height
        // (The groups count in whole pixels, rounded up.)
        navigationSize: Qt.size(Math.ceil(navigation.implicitWidth), Math.ceil(navigation.implicitHeight))
        actionsSize: Qt.size(Math.ceil(actions.implicitWidth), Math.ceil(actions.implicitHeight))
        titleContentSize: Qt.size(Math.ceil(titleContent.implicitWidth), Math.ceil(titleContent.implicitHeight))
        titleTextSize: Qt.size(Math.ceil(naturalTitle.advanceWidth) + 1, titleText.implicitHeight)
        titlePaddingLeft: bar.titlePaddingLeft
        titlePaddingRight: bar.titlePaddingRight
        titleAlign: bar.titleAlign
    }

    implicitHeight: geometry.measuredHeight
    implicitWidth: geometry.measuredWidth

    // Background: the gradient band, then the artwork with its shadow
    // below the bar.
    Rectangle {
        x: bar.geometry.gradient.x
        y: bar.geometry.gradient.y
        width: bar.geometry.gradient.width
        height: bar.geometry.gradient.height
        opacity: bar.backgroundAlpha
        gradient: Gradient {
            GradientStop { position: 0; color: Skins.lightened(bar.chromeColor) }
            GradientStop { position: bar.geometry.gradientSecondStop; color: bar.chromeColor }
        }
    }
    // The bands above and below the gradient take the chrome colour.
    Rectangle { width: bar.width; height: bar.geometry.gradient.y; color: Skins.lightened(bar.chromeColor); opacity: bar.backgroundAlpha }
    Rectangle {
        y: bar.geometry.gradient.y + bar.geometry.gradient.height
        width: bar.width; height: bar.height - y; color: bar.chromeColor; opacity: bar.backgroundAlpha
    }
    Image {
        x: bar.geometry.background.x
        y: bar.geometry.background.y
        width: bar.geometry.background.width
        height: bar.geometry.background.height
        source: "qrc:/skins/ActionBarBackground320.svg"
        // Every column of the graphic is the same (highlight, hairline and
        // shadow run across the whole bar), so one column, stretched, draws
        // the same bar: a picture of a few hundred bytes instead of one of
        // the bar's size for each width the bar takes while the window is
        // laid out.
        sourceSize.width: 1
        sourceSize.height: height
        fillMode: Image.Stretch
    }

    // The groups take their natural size (a row of their visible items),
    // centred in the height of their box.
    Row {
        id: navigation
        x: bar.geometry.navigation.x
        y: bar.geometry.navigation.y + (bar.geometry.navigation.height - height) / 2
    }

    Item {
        opacity: bar.geometry.hasTitleContent ? 1 : 0
        enabled: opacity > 0
        x: bar.geometry.titleContent.x
        y: bar.geometry.titleGroup.y
        width: bar.geometry.titleContent.width
        height: bar.geometry.titleGroup.height
        clip: true
        Row {
            id: titleContent
            y: (parent.height - height) / 2
        }
    }

    Item {
        id: titleBox
        objectName: "actionBarTitle"
        visible: bar.geometry.hasTitleText
        x: bar.geometry.titleText.x
        y: bar.geometry.titleText.y
        width: bar.geometry.titleText.width
        height: bar.geometry.titleText.height
        readonly property int align: bar.geometry.titleTextRight ? Text.AlignRight : Text.AlignLeft

        // The shadow copy, one unit lower, shows the same (truncated) text.
        Text {
            y: Theme.u(1)
            width: parent.width
            height: parent.height
            text: metrics.elidedText
            horizontalAlignment: titleBox.align
            verticalAlignment: Text.AlignVCenter
            color: bar.textShadowColor
            opacity: bar.textShadowAlpha
            font: titleText.font
        }
        Text {
            id: titleText
            width: parent.width
            height: parent.height
            text: bar.title
            // The screen's name, read before its controls.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            horizontalAlignment: titleBox.align
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            color: Theme.text
            font.family: Theme.fontBold
            font.pixelSize: Theme.u(App.style("ActionBar", "titleFontSize") || 40)
        }
        // The title's natural width, for the skin to place it.
        TextMetrics {
            id: naturalTitle
            font: titleText.font
            text: bar.title
        }
        TextMetrics {
            id: metrics
            font: titleText.font
            text: bar.title
            elide: Text.ElideRight
            elideWidth: titleBox.width
        }
    }

    Row {
        id: actions
        x: bar.geometry.hasActions ? bar.geometry.actions.x : bar.width
        y: bar.geometry.actions.y + (bar.geometry.actions.height - height) / 2
    }
}
