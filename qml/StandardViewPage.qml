import QtQuick
import Blinkwerk.Native

// Content screen (placeholder until the screen is built).
Item {
    property var navigationRecord
    property var tabStack
    property bool hidesTabBar: false
    function screenActivated() {}
    function screenDeactivated() {}
    function storeState() {}
    ActionBar { id: bar; width: parent.width; title: navigationRecord ? navigationRecord.ViewID : "" }
}
