pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// A tip's row of the cleaning plan: the heading "Erinnern", the interval as
// a choice list, when the chore was last done and is due, and "Erledigt".
// PlanRow decides every text; this only draws it and forwards the choice
// and the taps.
Column {
    id: view
    property PlanRow plan
    property real fontPixelSize: Theme.u(35)
    property real headingPixelSize: Theme.u(55)
    readonly property real grow: Math.max(1, Theme.textScale)
    objectName: "planRow"
    spacing: Theme.u(14)
    topPadding: Theme.u(24)

    Text {
        objectName: "planHeading"
        width: view.width
        text: view.plan ? view.plan.heading : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontBold
        font.bold: true
        font.pixelSize: view.headingPixelSize
        color: Theme.text
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    RowChoiceList {
        id: choiceList
        objectName: "planChoice"
        width: view.width
        height: Theme.u(150 * Skins.navigationButtonScale()) * view.grow
        renderer: view.plan
        // Large text stays inside the selection band, which grows less.
        fontPixelSize: Math.min(view.fontPixelSize, choiceList.selectionHeight * 0.7)
    }
    Text {
        objectName: "planLast"
        width: view.width
        text: view.plan ? view.plan.lastText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontRegular
        font.pixelSize: view.fontPixelSize
        color: Theme.textSecondary
    }
    Text {
        objectName: "planDue"
        visible: text !== ""
        width: view.width
        text: view.plan ? view.plan.dueText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: view.plan && view.plan.overdue ? Theme.fontBold : Theme.fontRegular
        font.bold: view.plan ? view.plan.overdue : false
        font.pixelSize: view.fontPixelSize
        color: view.plan && view.plan.overdue ? Theme.danger : Theme.text
    }
    Flow {
        width: view.width
        spacing: Theme.u(20)
        SkinButton {
            objectName: "planErledigt"
            text: view.plan ? view.plan.doneLabel : ""
            fontPixelSize: view.fontPixelSize
            height: Math.max(implicitHeight, Math.ceil(fontPixelSize * 1.8))
            Accessible.name: view.plan ? view.plan.doneAccessibleName : ""
            onClicked: view.plan.markDone()
        }
        LinkButton {
            objectName: "planUndo"
            visible: view.plan ? view.plan.undoShown : false
            text: Texts.rueckgaengig
            fontPixelSize: view.fontPixelSize
            onClicked: view.plan.undo()
        }
    }
}
