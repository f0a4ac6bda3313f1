pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk
import QtQuick.Layouts

// The bar at the top of every screen, drawn by the action bar skin of the
// device class (App.style("ActionBar", "skin")): navigation content on the
// left, the title centred in the free width, action content on the right
// (the first action item outermost). The geometry comes from the skin
// (Skins.actionBar); this file only draws it.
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

    function groupSize(row) {
        return row.visibleChildren.length > 0 ? { width: row.implicitWidth, height: row.implicitHeight } : null
    }
    readonly property var content: ({
        lu: Theme.lu,
        skin: bar.skin,
        navigation: groupSize(navigation),
        actions: groupSize(actions),
        titleContent: groupSize(titleContent),
        titleText: { width: Math.ceil(naturalTitle.advanceWidth) + 1, height: titleText.implicitHeight },
        titlePaddingLeft: bar.titlePaddingLeft,
        titlePaddingRight: bar.titlePaddingRight,
        titleAlign: bar.titleAlign
    })
    readonly property var measured: Skins.actionBar(content)
    readonly property var geometry: Skins.actionBar(Object.assign({ width: bar.width, height: bar.height }, content))

    implicitHeight: measured.measuredHeight
    implicitWidth: measured.measuredWidth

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

    RowLayout {
        id: navigation
        spacing: 0
        x: bar.geometry.navigation ? bar.geometry.navigation.x : 0
        y: bar.geometry.navigation ? bar.geometry.navigation.y : 0
        width: bar.geometry.navigation ? bar.geometry.navigation.width : 0
        height: bar.geometry.navigation ? bar.geometry.navigation.height : 0
    }

    RowLayout {
        id: titleContent
        spacing: 0
        opacity: bar.geometry.titleContent ? 1 : 0
        enabled: opacity > 0
        x: bar.geometry.titleContent ? bar.geometry.titleContent.x : 0
        y: bar.geometry.titleGroup ? bar.geometry.titleGroup.y : 0
        width: bar.geometry.titleContent ? bar.geometry.titleContent.width : 0
        height: bar.geometry.titleGroup ? bar.geometry.titleGroup.height : 0
        clip: true
    }

    Item {
        id: titleBox
        objectName: "actionBarTitle"
        visible: !!bar.geometry.titleText
        x: bar.geometry.titleText ? bar.geometry.titleText.x : 0
        y: bar.geometry.titleText ? bar.geometry.titleText.y : 0
        width: bar.geometry.titleText ? bar.geometry.titleText.width : 0
        height: bar.geometry.titleText ? bar.geometry.titleText.height : 0
        readonly property int align: bar.geometry.titleTextAlign === "right" ? Text.AlignRight : Text.AlignLeft

        // The shadow copy, one unit lower, shows the same (truncated) text.
        Text {
            y: Theme.u(1)
            width: parent.width
            height: parent.height
            text: titleText.elidedText
            horizontalAlignment: titleBox.align
            verticalAlignment: Text.AlignVCenter
            color: bar.textShadowColor
            opacity: bar.textShadowAlpha
            font: titleText.font
        }
        Text {
            id: titleText
            property string elidedText: metrics.elidedText
            width: parent.width
            height: parent.height
            text: bar.title
            horizontalAlignment: titleBox.align
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            color: Theme.text
            font.family: Theme.fontBold
            font.pixelSize: Theme.u(App.style("ActionBar", "titleFontSize") || 40)
        }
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

    RowLayout {
        id: actions
        spacing: 0
        layoutDirection: Qt.RightToLeft
        x: bar.geometry.actions ? bar.geometry.actions.x : bar.width
        y: bar.geometry.actions ? bar.geometry.actions.y : 0
        width: bar.geometry.actions ? bar.geometry.actions.width : 0
        height: bar.geometry.actions ? bar.geometry.actions.height : 0
    }
}
