pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The start page's cleaning plan on a card of the sheet's look, above the
// page's own sheet: the header of the page's list, with the page's
// section and sheet geometry.
Item {
    id: cardArea
    // The content screen's page (StandardViewPage).
    property var page
    readonly property PlanSection section: page ? page.view.planSection : null
    readonly property real sheetX: page ? page.sheetX : 0
    readonly property real sheetWidth: page ? page.sheetWidth : 0
    readonly property real sheetRadius: page ? page.sheetRadius : 0
    readonly property real sheetBorder: page ? page.sheetBorder : 1
    readonly property real gapBelow: page ? page.sheetMargin : 0
    width: page ? page.width : 0
    // Without the app's device features (a screen tested alone) there is
    // no plan and no card.
    visible: !!section
    implicitHeight: section ? card.height + gapBelow : 0
    Rectangle {
        id: card
        objectName: "planCard"
        x: cardArea.sheetX
        width: cardArea.sheetWidth
        height: planSection.implicitHeight + Theme.u(8)
        radius: cardArea.sheetRadius
        color: Theme.surface
        border.color: Theme.sheetBorder
        border.width: cardArea.sheetBorder
        PlanSectionView {
            id: planSection
            x: Theme.u(10)
            width: card.width - Theme.u(20)
            section: cardArea.section
            fontPixelSize: Theme.lu * App.styleSize("Inhalt_Label_Text", "fontSize", 35)
            headingPixelSize: Theme.lu * App.styleSize("Inhalt_Label_2", "fontSize", 55)
        }
    }
}
