import QtQuick

// The least a Qt Quick app can show: one window of the app's size with one
// Text.
Window {
    width: 1080
    height: 1920
    visible: true
    color: "white"
    Text {
        anchors.centerIn: parent
        text: "Blinkwerk"
        font.pixelSize: 64
    }
}
