// Not "ComponentBehavior: Bound": the advert's texts, its button and its „Anzeige“ mark are a
// Loader's inline component, made when the advert first shows, and Qt 6.4's
// Loader refuses to create a bound component ("outside its creation
// context"). In an unbound file qmllint reports the uses of the file's ids
// inside that component as unqualified, so that one check is off here.
// Still needed? With a newer Qt, add "pragma ComponentBehavior: Bound" here,
// drop the qmllint line and run the ui tests: while Qt's Loader still
// refuses, they fail and the log says "outside its creation context".
// qmllint disable unqualified
import QtQuick
import Blinkwerk

// The full-screen interstitial advert. It covers the whole window, takes
// every tap and the keyboard focus (nothing typed reaches the screen under
// it), and goes away through its close button or Back (the window decides
// what Back does); the SDK then reports the dismissal to the app, and the
// focus goes back where it was.
FocusScope {
    id: sheet
    property var ad: Ads ? Ads.interstitialAd : ({})
    readonly property bool tablet: App.geraeteKlasse === "tablet"
    readonly property color accent: ad.colour || Theme.primary
    visible: Ads ? Ads.interstitialVisible : false

    // For a screen reader the whole sheet is the dialog: its texts and both
    // buttons are inside it, and nothing else shows while it is there.
    Accessible.role: Accessible.Dialog
    Accessible.name: Texts.vorlesen("anzeige").arg(sheet.ad.name || "")
    Accessible.description: Texts.vorlesen("werbung")

    property Item focusBefore: null
    onVisibleChanged: {
        if (visible) {
            focusBefore = Window.activeFocusItem
            forceActiveFocus()
            close.forceActiveFocus(Qt.TabFocusReason)
        } else if (focusBefore !== null) {
            focusBefore.forceActiveFocus()
            focusBefore = null
        }
    }
    // Back keys are handed to the window (they close the advert first);
    // every other key ends here while the advert is shown.
    signal backPressed()
    // Tab goes between its two buttons.
    Keys.onPressed: (event) => {
        event.accepted = true
        if (Back.isBackKey(event.key, event.modifiers))
            sheet.backPressed()
        else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            sheet.nextButton()
    }
    property Item openButton: null
    function nextButton() {
        if (close.activeFocus && openButton !== null)
            openButton.forceActiveFocus(Qt.TabFocusReason)
        else
            close.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onReleased: (event) => { event.accepted = true }

    // Taps beside the card do nothing.
    MouseArea { anchors.fill: parent; onClicked: {} }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(sheet.accent, 1.12) }
            GradientStop { position: 1; color: Qt.darker(sheet.accent, 1.25) }
        }
    }
    // Soft light circles behind the card. Round only while shown: Qt's
    // software renderer draws a rounded rectangle's corners into a picture
    // as large as the circle (a few MB here), hidden or not.
    Rectangle {
        x: -width * 0.3; y: parent.height * 0.08
        width: parent.width * 0.8; height: width; radius: sheet.visible ? width / 2 : 0
        color: "#14FFFFFF"
    }
    Rectangle {
        x: parent.width - width * 0.6; y: parent.height * 0.62
        width: parent.width * 0.7; height: width; radius: sheet.visible ? width / 2 : 0
        color: "#10FFFFFF"
    }

    Loader {
        anchors { left: parent.left; top: parent.top; leftMargin: Theme.u(32); topMargin: Theme.u(44) }
        active: sheet.visible
        sourceComponent: AdvertLabel {
            size: Theme.u(sheet.tablet ? 40 : 26)
            dunkel: true
        }
    }

    Rectangle {
        id: close
        objectName: "advertClose"
        anchors { right: parent.right; top: parent.top; rightMargin: Theme.u(26); topMargin: Theme.u(30) }
        width: Theme.u(sheet.tablet ? 124 : 80)
        height: width
        radius: width / 2
        color: closeMouse.pressed ? "#FFFFFF" : "#E6FFFFFF"
        Repeater {
            model: [45, -45]
            Rectangle {
                required property real modelData
                anchors.centerIn: parent
                width: close.width * 0.42
                height: Math.max(2, close.width * 0.07)
                radius: height / 2
                rotation: modelData
                color: "#1E2A2F"  // on the white circle, in both palettes
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: Texts.vorlesen("anzeigeSchliessen")
        Accessible.focusable: true
        Accessible.onPressAction: Ads.dismissInterstitial()
        Keys.onReturnPressed: Ads.dismissInterstitial()
        Keys.onEnterPressed: Ads.dismissInterstitial()
        Keys.onSpacePressed: Ads.dismissInterstitial()
        FocusRing { radiusExtra: close.width / 2 }
        MouseArea {
            id: closeMouse
            anchors.fill: parent
            anchors.margins: -Math.max(Theme.u(12), Theme.hitOutset(close.width))
            onClicked: Ads.dismissInterstitial()
        }
    }

    Rectangle {
        id: card
        objectName: "advertCard"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Theme.u(24)
        width: Math.min(parent.width - Theme.u(2 * 48), Theme.u(sheet.tablet ? 1340 : 900))
        height: content.implicitHeight + Theme.u(2 * (sheet.tablet ? 56 : 40))
        radius: Theme.u(sheet.tablet ? 40 : 32)
        color: Theme.advertFill

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.u(40) }
            spacing: Theme.u(22)

            // Loaded only while the advert covers the window, off the GUI
            // thread, decoded once at its drawn size (see AdvertBanner).
            Image {
                objectName: "advertInterstitialPicture"
                width: parent.width
                height: width / 2
                asynchronous: true
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: sheet.visible && width > 0 && height > 0 ? (sheet.ad.picture || "") : ""
                smooth: true
            }
            // The texts and the button are made when the advert first
            // shows: hidden, each Text would still lay out its text and
            // open a font at its size while the app starts.
            Loader {
                width: parent.width
                active: sheet.visible
                sourceComponent: Column {
                    spacing: content.spacing
                    Text {
                        width: parent.width
                        topPadding: Theme.u(8)
                        text: sheet.ad.name || ""
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        color: Theme.text
                        font.family: Theme.fontBold
                        font.pixelSize: Theme.u(sheet.tablet ? 108 : 64)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        width: parent.width
                        text: sheet.ad.slogan || ""
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        wrapMode: Text.WordWrap
                        color: sheet.accent
                        font.family: Theme.fontBold
                        font.pixelSize: Theme.u(sheet.tablet ? 60 : 36)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        width: parent.width
                        text: sheet.ad.text || ""
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        wrapMode: Text.WordWrap
                        lineHeight: 1.2
                        color: Theme.textSecondary
                        font.family: Theme.fontRegular
                        font.pixelSize: Theme.u(sheet.tablet ? 50 : 32)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Item { width: 1; height: Theme.u(6) }
                    Rectangle {
                        id: open
                        objectName: "advertOpen"
                        Component.onCompleted: sheet.openButton = open
                        Keys.onReturnPressed: Ads.openAdvert(sheet.ad.appId)
                        Keys.onEnterPressed: Ads.openAdvert(sheet.ad.appId)
                        Keys.onSpacePressed: Ads.openAdvert(sheet.ad.appId)
                        FocusRing { radiusExtra: open.height / 2 }
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, openLabel.implicitWidth + Theme.u(120))
                        height: Theme.u(sheet.tablet ? 150 : 100)
                        radius: height / 2
                        color: openMouse.pressed ? Qt.darker(sheet.accent, 1.15) : sheet.accent
                        Text {
                            id: openLabel
                            anchors.centerIn: parent
                            text: Texts.imStoreAnsehen
                            color: "#FFFFFF"
                            font.family: Theme.fontBold
                            font.pixelSize: Theme.u(sheet.tablet ? 56 : 36)
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: openLabel.text
                        Accessible.focusable: true
                        Accessible.onPressAction: Ads.openAdvert(sheet.ad.appId)
                        MouseArea { id: openMouse; anchors.fill: parent; onClicked: Ads.openAdvert(sheet.ad.appId) }
                    }
                    Text {
                        width: parent.width
                        text: Texts.eineAppVonFendrami
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: Theme.textSecondary
                        font.family: Theme.fontRegular
                        font.pixelSize: Theme.u(sheet.tablet ? 38 : 24)
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
