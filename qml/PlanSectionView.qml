pragma ComponentBehavior: Bound
import QtQuick
import Blinkwerk

// The start page's section of the cleaning plan: what is due, each task
// opening its tip and with "Erledigt"; a line when nothing is due or no
// plan is set; the reminders' time; the export as a calendar file.
// PlanSection decides every text; this only draws it and forwards taps.
Column {
    id: view
    property PlanSection section
    property real fontPixelSize: Theme.u(35)
    property real headingPixelSize: Theme.u(55)
    readonly property real grow: Math.max(1, Theme.textScale)
    objectName: "planSection"
    spacing: Theme.u(14)
    topPadding: Theme.u(24)
    bottomPadding: Theme.u(12)
    // In line with the page's headings and paragraphs.
    leftPadding: Theme.u(15)
    rightPadding: Theme.u(15)
    readonly property real inner: width - leftPadding - rightPadding

    Text {
        objectName: "planSectionHeading"
        width: view.inner
        text: view.section ? view.section.heading : ""
        textFormat: Text.PlainText
        font.family: Theme.fontBold
        font.bold: true
        font.pixelSize: view.headingPixelSize
        color: Theme.text
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        objectName: "planEmpty"
        visible: text !== ""
        width: view.inner
        text: view.section ? view.section.emptyText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontRegular
        font.pixelSize: view.fontPixelSize
        color: Theme.textSecondary
    }
    Repeater {
        model: view.section ? view.section.items : []
        delegate: Item {
            id: task
            required property var modelData
            required property int index
            readonly property string tip: modelData.tip
            // Beside the task while it leaves the title room for a dozen
            // letters or so; under it with large text on a narrow screen.
            readonly property bool stacked: view.inner - done.width - Theme.u(16) < view.fontPixelSize * 12
            objectName: "planTask_" + index
            width: view.inner
            height: stacked ? opener.height + Theme.u(8) + done.height
                            : Math.max(opener.height, done.height)
            // The task's title and how long it is due: a tap opens the tip.
            Item {
                id: opener
                objectName: "planOpen_" + task.index
                width: task.stacked ? task.width : task.width - done.width - Theme.u(16)
                height: Math.max(Theme.touchMinimum, texts.implicitHeight + Theme.u(16))
                activeFocusOnTab: true
                Accessible.role: Accessible.Link
                Accessible.name: task.tip + ", " + task.modelData.dueText
                Accessible.focusable: true
                Accessible.onPressAction: view.section.open(task.tip)
                Keys.onSpacePressed: view.section.open(task.tip)
                Keys.onReturnPressed: view.section.open(task.tip)
                Keys.onEnterPressed: view.section.open(task.tip)
                FocusRing { radiusExtra: Theme.u(8) }
                Column {
                    id: texts
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        text: task.tip + " \u203A"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Theme.fontBold
                        font.bold: true
                        font.pixelSize: view.fontPixelSize
                        color: openArea.pressed ? Theme.primaryDark : Theme.text
                    }
                    Text {
                        width: parent.width
                        text: task.modelData.dueText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Theme.fontRegular
                        font.pixelSize: view.fontPixelSize * 0.9
                        color: task.modelData.overdue ? Theme.danger : Theme.textSecondary
                    }
                }
                MouseArea {
                    id: openArea
                    anchors.fill: parent
                    onClicked: view.section.open(task.tip)
                }
            }
            SkinButton {
                id: done
                objectName: "planDone_" + task.index
                x: task.stacked ? 0 : task.width - width
                y: task.stacked ? opener.height + Theme.u(8) : Math.round((task.height - height) / 2)
                height: Math.max(implicitHeight, Math.ceil(fontPixelSize * 1.8))
                text: Texts.erledigt
                fontPixelSize: view.fontPixelSize
                Accessible.name: Texts.erledigtFuer(task.tip)
                onClicked: view.section.done(task.tip)
            }
        }
    }
    Flow {
        visible: view.section ? view.section.undoShown : false
        width: view.inner
        spacing: Theme.u(16)
        Text {
            objectName: "planUndoText"
            height: Theme.touchMinimum
            verticalAlignment: Text.AlignVCenter
            text: view.section ? view.section.undoText : ""
            textFormat: Text.PlainText
            font.family: Theme.fontRegular
            font.pixelSize: view.fontPixelSize
            color: Theme.text
        }
        LinkButton {
            objectName: "planSectionUndo"
            text: Texts.rueckgaengig
            fontPixelSize: view.fontPixelSize
            onClicked: view.section.undo()
        }
    }
    Text {
        visible: view.section ? view.section.hasPlan : false
        width: view.inner
        text: view.section ? view.section.timeText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontRegular
        font.pixelSize: view.fontPixelSize
        color: Theme.textSecondary
    }
    // The reminders' time wheel is made once there is a plan: it brings in
    // Qt Quick Controls, which the start page of someone without a plan
    // never needs at launch.
    Loader {
        id: timeLoader
        readonly property bool wanted: view.section ? view.section.hasPlan : false
        visible: wanted
        onWantedChanged: make()
        Component.onCompleted: make()
        function make() {
            if (!wanted || status !== Loader.Null)
                return
            setSource("RowChoiceList.qml", {
                objectName: "planTime",
                width: Qt.binding(() => view.inner),
                height: Qt.binding(() => Theme.u(150 * Skins.navigationButtonScale()) * view.grow),
                renderer: Qt.binding(() => view.section),
                // Large text stays inside the selection band, which grows less.
                fontPixelSize: Qt.binding(() => timeLoader.item
                                          ? Math.min(view.fontPixelSize, timeLoader.item.selectionHeight * 0.7)
                                          : view.fontPixelSize)
            })
        }
    }
    LinkButton {
        objectName: "planExport"
        visible: view.section ? view.section.exportShown : false
        text: Texts.alsKalenderExportieren
        fontPixelSize: view.fontPixelSize
        onClicked: view.section.exportCalendar()
    }
    Text {
        objectName: "planMessage"
        visible: text !== ""
        width: view.inner
        text: view.section ? view.section.message : ""
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        font.family: Theme.fontRegular
        font.pixelSize: view.fontPixelSize * 0.9
        color: Theme.textSecondary
    }
}
