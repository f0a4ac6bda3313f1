pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A square icon button for the action bar: the icon on a round pad that
// shows while pressed.
Item {
    id: root
    property string icon
    property real size: Theme.u(86)
    // What a screen reader says; by default the name of what the icon does.
    property string accessibleName: defaultNames[icon] || ""
    readonly property var defaultNames: ({
        Icon_Back: Texts.vorlesen("zurueck"),
        Icon_Impressum: Texts.vorlesen("impressum"),
        Icon_NoAds: Texts.vorlesen("werbungEntfernen"),
        icon_Stift: Texts.vorlesen("bearbeiten"),
        icon_Stift_R: Texts.vorlesen("fertig"),
        icon_Stern_SW: Texts.vorlesen("favorit"),
        icon_Stern_F: Texts.vorlesen("favorit")
    })
    // The star is a toggle: it says whether the entry is a favourite.
    readonly property bool toggle: icon === "icon_Stern_SW" || icon === "icon_Stern_F"
    signal clicked()
    // At least 48 dp wide; as high as the bar, the hit area reaching above
    // and below it to 48 dp.
    implicitWidth: Theme.u(Skins.actionButtonWidth(size / Theme.lu))
    implicitHeight: size

    activeFocusOnTab: visible && enabled
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: toggle
    Accessible.checked: icon === "icon_Stern_F"
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    FocusRing { anchors.margins: Theme.u(4); radiusExtra: Theme.u(16) }
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.78
        height: width
        radius: width / 2
        color: Theme.primary
        opacity: mouse.pressed ? 0.14 : 0
        Behavior on opacity { enabled: Display.animations; NumberAnimation { duration: 120 } }
    }
    // A button the screen hides (no back button, no star) draws no icon,
    // so it decodes none either.
    Image {
        anchors.centerIn: parent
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
