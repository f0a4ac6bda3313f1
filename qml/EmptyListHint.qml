pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// What an empty dynamic entry (the shopping list) shows in place of its
// rows: the list's icon, that it is empty and how it fills. The page makes
// it only while it shows.
Column {
    id: hint
    property bool tablet: false
    objectName: "emptyHint"
    spacing: Theme.u(24)
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.u(hint.tablet ? 150 : 110)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: Theme.icon("Icon_K")
        opacity: 0.45
        Accessible.ignored: true
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: Texts.einkaufslisteLeer
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: Theme.text
        font.family: Theme.fontBold
        font.pixelSize: Theme.t(hint.tablet ? 60 : 42)
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: Texts.einkaufslisteLeerHinweis
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: Theme.textSecondary
        font.family: Theme.fontRegular
        font.pixelSize: Theme.t(hint.tablet ? 46 : 33)
        lineHeight: 1.15
    }
}
