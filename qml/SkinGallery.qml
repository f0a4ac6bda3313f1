pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// Every skinned control on one page, in its states: for looking at the
// skins on a phone and a tablet (the UI tests take its pictures).
Rectangle {
    id: gallery
    color: Theme.background
    readonly property bool tablet: App.geraeteKlasse === "tablet"
    readonly property real gap: Theme.u(tablet ? 36 : 28)

    component Caption: Text {
        x: Theme.u(32)
        font.family: Theme.fontBold
        font.pixelSize: Theme.u(gallery.tablet ? 34 : 26)
        color: Theme.textSecondary
        topPadding: Theme.u(gallery.tablet ? 14 : 6)
    }

    Column {
        width: parent.width
        spacing: Theme.u(gallery.tablet ? 16 : 10)

        Caption { text: "Aktionsleiste"; topPadding: Theme.u(30) }
        ActionBar { width: parent.width; title: "Startseite" }
        ActionBar {
            width: parent.width
            title: "Backofen reinigen mit Natron"
            navigationItems: [ IconButton { icon: "Icon_Back"; size: Theme.u(gallery.tablet ? 129 : 86) } ]
            IconButton { icon: "icon_Stern_F"; size: Theme.u(gallery.tablet ? 129 : 86) }
            IconButton { icon: "icon_Stift"; size: Theme.u(gallery.tablet ? 129 : 86) }
            IconButton { icon: "Icon_NoAds"; size: Theme.u(gallery.tablet ? 129 : 86) }
        }
        ActionBar {
            width: parent.width
            title: "Kalkflecken an Armaturen und Duschwänden entfernen"
            navigationItems: [ IconButton { icon: "Icon_Back"; size: Theme.u(gallery.tablet ? 129 : 86) } ]
            IconButton { icon: "Icon_Impressum"; size: Theme.u(gallery.tablet ? 129 : 86) }
        }
        ActionBar {
            width: parent.width
            navigationItems: [ IconButton { icon: "Icon_Back"; size: Theme.u(gallery.tablet ? 129 : 86) } ]
            titleItems: [
                Rectangle {
                    implicitWidth: Theme.u(260); implicitHeight: Theme.u(gallery.tablet ? 76 : 56)
                    radius: height / 2; color: Theme.primaryLight
                    Text {
                        anchors.centerIn: parent; text: "Eigener Titel"
                        color: Theme.primaryDark; font.family: Theme.fontBold
                        font.pixelSize: Theme.u(gallery.tablet ? 36 : 28)
                    }
                }
            ]
        }

        Caption { text: "Schaltflächen" }
        Row {
            x: Theme.u(32)
            spacing: Theme.u(24)
            SkinButton { width: Theme.u(gallery.tablet ? 520 : 300); height: Theme.u(gallery.tablet ? 120 : 86); text: "OK!" }
            SkinButton { width: Theme.u(gallery.tablet ? 520 : 300); height: Theme.u(gallery.tablet ? 120 : 86); text: "Gedrückt"; showPressed: true }
        }
        SkinButton {
            x: Theme.u(32)
            width: parent.width - Theme.u(64)
            height: Theme.u(gallery.tablet ? 120 : 86)
            text: "Von der Einkaufsliste nehmen"
            icon: "Icon_Minus_W"
            chromeColor: "#0678E4"
        }

        Caption { text: "Tableiste" }
        TabBar {
            width: parent.width
            height: implicitHeight
            labels: ["Start", "Übersicht", "A–Z", "Einkaufsliste", "Favoriten", "Apps"]
            icons: ["Icon_Haus", "Icon_Wedel", "Icon_A_Z", "Icon_K", "Icon_Stern", "Icon_CB"]
            currentIndex: 0
        }
        TabBar {
            width: parent.width
            height: implicitHeight
            labels: ["Start", "Übersicht", "A–Z", "Einkaufsliste", "Favoriten", "Apps"]
            icons: ["Icon_Haus", "Icon_Wedel", "Icon_A_Z", "Icon_K", "Icon_Stern", "Icon_CB"]
            currentIndex: 3
        }

        Caption { text: "Texteingaben" }
        SkinTextArea {
            x: Theme.u(32)
            width: parent.width - Theme.u(64)
            multiLine: false
            text: "Essigessenz, 1 Flasche"
        }
        Caption { text: "Notizfeld und Auswahlliste" }
        Row {
            x: Theme.u(32)
            spacing: Theme.u(24)
            SkinTextArea {
                width: (gallery.width - Theme.u(64 + 24)) / 2
                height: spinner.height
                text: "Nächstes Mal länger einwirken lassen."
            }
            SkinSpinnerFrame {
                id: spinner
                width: (gallery.width - Theme.u(64 + 24)) / 2
                height: Theme.u(150 * spinner.navigationScale)
                Item {
                    id: list
                    width: spinner.width - Theme.u(8)
                    height: parent.height
                    readonly property real rowHeight: spinner.selectionHeight
                    readonly property var entries: ["Deutsch", "English", "Français", "Español"]
                    readonly property int current: 1
                    Column {
                        y: (list.height - list.rowHeight) / 2 - list.current * list.rowHeight
                        Repeater {
                            model: list.entries
                            Text {
                                required property string modelData
                                required property int index
                                width: list.width
                                height: list.rowHeight
                                text: modelData
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: index === list.current ? Theme.text : Theme.textSecondary
                                font.family: index === list.current ? Theme.fontBold : Theme.fontRegular
                                font.pixelSize: Theme.u(App.style("Inhalt_SpinnerListContainer", "fontSize") || 35)
                            }
                        }
                    }
                }
            }
        }
    }
}
