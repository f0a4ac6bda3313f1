pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The banner advert at the top of the window, as the advert SDK places it:
// the full width, moved down by the requested offset, as high as the
// network's banner. The desktop SDK fills it with a house advert; a tap
// opens the advertised app's store page.
Item {
    id: banner
    property var ad: Ads ? Ads.bannerAd : ({})
    readonly property real u: height / 100   // the banner's own unit
    visible: Ads ? Ads.bannerVisible : false
    // Read out as what it is: an advert, and what it opens.
    Accessible.role: Accessible.Button
    Accessible.name: Texts.vorlesen("anzeige").arg((ad.name || "") + (ad.slogan ? " – " + ad.slogan : ""))
    Accessible.description: Texts.vorlesen("werbungOeffnetStore")
    Accessible.focusable: true
    Accessible.onPressAction: Ads.openAdvert(banner.ad.appId)

    Rectangle {
        anchors.fill: parent
        color: Theme.advertFill
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.max(1, Theme.u(1))
            color: Theme.divider
        }
    }

    // The picture is loaded only while the banner shows (never in an
    // edition without adverts), off the GUI thread, and decoded once at the
    // size it is drawn: its size is settled before it shows, so no later
    // width or height binding starts another decode.
    Image {
        id: picture
        objectName: "advertBannerPicture"
        anchors { left: parent.left; leftMargin: banner.u * 8; verticalCenter: parent.verticalCenter }
        height: banner.u * 74
        width: height * 2
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        source: banner.visible && width > 0 && height > 0 ? (banner.ad.picture || "") : ""
        smooth: true
    }

    // The texts are made only while the banner shows: hidden (until an
    // advert arrives, and always in an edition without adverts), their
    // fonts would be opened and their lines laid out at every launch for
    // nothing.
    Repeater {
        model: banner.visible ? 1 : 0
        delegate: Item {
            width: banner.width
            height: banner.height
            Column {
                // Between the picture and the button, as anchors would place it
                // (the picture is outside this item).
                x: picture.x + picture.width + banner.u * 10
                width: action.x - banner.u * 10 - x
                anchors.verticalCenter: parent.verticalCenter
                spacing: banner.u * 3
                Row {
                    width: parent.width
                    spacing: banner.u * 8
                    AdvertLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        size: banner.u * 15
                    }
                    Text {
                        width: parent.width - x
                        text: banner.ad.name || ""
                        elide: Text.ElideRight
                        color: Theme.advertText
                        font.family: Theme.fontBold
                        font.pixelSize: banner.u * 27
                    }
                }
                Text {
                    width: parent.width
                    text: banner.ad.slogan || ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontRegular
                    font.pixelSize: banner.u * 21
                }
            }

            Rectangle {
                id: action
                anchors { right: parent.right; rightMargin: banner.u * 10; verticalCenter: parent.verticalCenter }
                height: banner.u * 46
                width: actionLabel.implicitWidth + banner.u * 34
                radius: height / 2
                color: banner.ad.colour || Theme.primary
                Text {
                    id: actionLabel
                    anchors.centerIn: parent
                    text: Texts.anzeigeAnsehen
                    color: "#FFFFFF"
                    font.family: Theme.fontBold
                    font.pixelSize: banner.u * 20
                }
            }
        }
    }

    MouseArea {
        objectName: "advertBannerTap"
        anchors.fill: parent
        onClicked: Ads.openAdvert(banner.ad.appId)
    }
}
