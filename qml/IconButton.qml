// Not "ComponentBehavior: Bound": the button's look is a Loader of an
// inline component, and Qt 6.4's Loader refuses to create a bound component
// once the button turns visible later ("outside its creation context"). In
// an unbound file qmllint reports the uses of `root` inside it as
// unqualified, so that one check is off here.
// Still needed? With a newer Qt, add "pragma ComponentBehavior: Bound" here,
// drop the qmllint line and run the ui tests: while Qt's Loader still
// refuses, they fail and the log says "outside its creation context".
// qmllint disable unqualified
import QtQuick
import Blinkwerk

// A square icon button for the action bar: the icon on a round pad that
// shows while pressed.
Item {
    id: root
    property string icon
    // A word drawn in place of the icon ("Fertig"), when given.
    property string text
    property real size: Theme.u(86)
    // What a screen reader says; by default the name of what the icon does.
    property string accessibleName: defaultName(icon)
    function defaultName(name: string): string {
        switch (name) {
        case "Icon_Back": return Texts.vorlesen("zurueck")
        case "Icon_Impressum": return Texts.vorlesen("impressum")
        case "Icon_NoAds": return Texts.vorlesen("werbungEntfernen")
        case "icon_Stift": return Texts.vorlesen("bearbeiten")
        case "icon_Stift_R": return Texts.vorlesen("fertig")
        case "icon_Stern_SW":
        case "icon_Stern_F": return Texts.vorlesen("favorit")
        }
        return ""
    }
    // The star is a toggle: it says whether the entry is a favourite.
    readonly property bool toggle: icon === "icon_Stern_SW" || icon === "icon_Stern_F"
    signal clicked()
    // At least 48 dp wide; as high as the bar, the hit area reaching above
    // and below it to 48 dp. In whole pixels, so that the buttons of a
    // group sit on whole pixels one after the other.
    implicitWidth: Math.ceil(Math.max(Theme.u(Skins.actionButtonWidth(size / Theme.lu)),
                                      text !== "" ? wordMetrics.advanceWidth + Theme.u(32) : 0))
    implicitHeight: Math.ceil(size)

    // (Hidden or disabled, it is out of Tab's order anyway.)
    activeFocusOnTab: true
    // The star is a toggle: Qt 6.4 gives a checkable button only the press
    // action (and AT-SPI a push button), so it is told as a check box.
    // Still needed? With a newer Qt, give the star Accessible.Button and run
    // AccessibilityTree.ATipReadsItsHeadingsButtonsAndIngredientsWithTheirState:
    // it fails while the star's state is not read.
    Accessible.role: toggle ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text !== "" ? text : accessibleName
    Accessible.checkable: toggle
    Accessible.checked: icon === "icon_Stern_F"
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) root.clicked()
    Accessible.onToggleAction: if (enabled) root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // The focus ring is made the first time the button has the keyboard
    // focus: most buttons never have it.
    property Item focusRing: null
    // (Only once the keyboard is in use: a screen shown after a tap puts
    // the focus on its first button without a ring.)
    readonly property bool ringWanted: activeFocus && Focus.keyboardInUse
    onRingWantedChanged: if (ringWanted && !focusRing) focusRing = Qt.createComponent("FocusRing.qml").createObject(root, { margin: Qt.binding(() => Theme.u(4)), radiusExtra: Qt.binding(() => Theme.u(16)) })
    opacity: enabled ? 1 : 0.4

    // A button the screen hides (no back button, no star: most buttons of
    // most screens) makes nothing but its own item until it first shows,
    // and decodes no icon while hidden.
    onVisibleChanged: if (visible) look.active = true
    Component.onCompleted: if (visible) look.active = true
    TextMetrics {
        id: wordMetrics
        font.family: Theme.fontBold
        font.pixelSize: root.size * 0.34
        text: root.text
    }
    Loader {
        id: look
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            Rectangle {
                anchors.centerIn: parent
                width: root.size * 0.78
                height: width
                radius: width / 2
                color: Theme.primary
                opacity: mouse.pressed ? 0.14 : 0
                Behavior on opacity { enabled: Display.animations; NumberAnimation { duration: 120 } }
            }
            Text {
                anchors.centerIn: parent
                visible: root.text !== ""
                text: root.text
                color: Theme.primaryDark
                font: wordMetrics.font
                Accessible.ignored: true
            }
            Image {
                anchors.centerIn: parent
                visible: root.text === ""
                width: root.size * 0.5
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: root.icon && root.visible ? Theme.icon(root.icon) : ""
                fillMode: Image.PreserveAspectFit
                scale: mouse.pressed ? 0.92 : 1
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                anchors.topMargin: -Theme.hitOutset(root.height)
                anchors.bottomMargin: -Theme.hitOutset(root.height)
                onClicked: root.clicked()
            }
        }
    }
}
