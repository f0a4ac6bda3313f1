pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// Colours, fonts and the layout unit of the app. All sizes are layout units
// of a 320-dpi screen; `u(n)` turns them into pixels of this screen.
QtObject {
    readonly property real lu: Display.lu
    function u(n) { return n * lu }

    readonly property color background: "#F3F6F5"
    readonly property color surface: "#FFFFFF"
    readonly property color primary: "#00897B"
    readonly property color primaryDark: "#00695C"
    readonly property color primaryLight: "#E0F2EF"
    readonly property color chrome: "#F8FAF9"
    readonly property color text: "#1E2A2F"
    readonly property color textSecondary: "#5F6B70"
    readonly property color divider: "#DDE4E2"
    readonly property color link: "#0678E4"
    readonly property color danger: "#ec0000"

    readonly property string fontRegular: "RobotoRegular"
    readonly property string fontBold: "RobotoBold"

    // InhaltFarbe / TitelFarbe codes.
    function codeColor(code) {
        switch (code) {
        case "y": return "#FFAB00"
        case "g": return "#00b050"
        case "r": return "#ec0000"
        case "b": return "#0678E4"
        case "o": return "#F44E1B"
        }
        return ""
    }

    function icon(name) { return "qrc:/icons/" + name + ".svg" }
}
