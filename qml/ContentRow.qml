// Not "ComponentBehavior: Bound": the elements below are Loaders of inline
// components (made only for the rows that have them), and Qt 6.4's Loader
// refuses to create a bound component ("outside its creation context"). In
// an unbound file qmllint reports every use of the id `row` inside those
// components as unqualified, so that one check is off here; the row has no
// delegates of its own.
// qmllint disable unqualified
import QtQuick
import Blinkwerk
import QtQuick.Layouts

// One content row, drawn from its renderer (StandardViewInnerClass0): the
// renderer decides which elements the row has, their texts, sizes and
// paddings (layout units) and what a tap does; this item only draws them, in
// their fixed order, and forwards taps and edits.
Item {
    id: row
    property var renderer
    readonly property var r: renderer
    readonly property string zeile: r ? r.zeile : ""
    readonly property bool tappable: r ? r.rowTap !== "none" : false

    objectName: "row_" + zeile
    // A row with something to tap is at least a touch target high; the
    // extra room goes above and below its content.
    readonly property real naturalHeight: r ? content.implicitHeight + (extras.visible ? extras.implicitHeight : 0) + Theme.u(r.paddingTop + r.paddingBottom) : 0
    readonly property bool hasTargets: tappable || has("checkbox") || has("delete") || has("button")
                                       || (r ? r.underlined : false)
    readonly property real extra: hasTargets ? Math.max(0, Theme.touchMinimum - naturalHeight) : 0
    implicitHeight: naturalHeight + extra

    // ---- for screen readers and the keyboard ----------------------------
    // A row that is tapped as a whole is one control: the ingredient's
    // checkbox, or a link with where it goes.
    readonly property string linkTarget: r && (r.rowTap === "link" || r.underlined) ? Spoken.linkTarget(r.row) : ""
    readonly property bool rowIsCheckbox: r ? r.rowTap === "checkbox" : false
    function activate() { if (tappable) r.tapRow() }
    activeFocusOnTab: tappable
    Accessible.role: rowIsCheckbox ? Accessible.CheckBox : (tappable ? Accessible.Link : Accessible.NoRole)
    Accessible.name: tappable ? (r.labelText !== "" ? r.labelText : r.headingText) : ""
    Accessible.description: rowIsCheckbox ? "" : linkTarget
    Accessible.checkable: rowIsCheckbox
    Accessible.checked: rowIsCheckbox && r.checked
    Accessible.focusable: tappable
    Accessible.ignored: !tappable
    Accessible.onPressAction: activate()
    Accessible.onToggleAction: activate()
    Keys.onSpacePressed: (event) => { event.accepted = tappable; activate() }
    Keys.onReturnPressed: (event) => { event.accepted = tappable; activate() }
    Keys.onEnterPressed: (event) => { event.accepted = tappable; activate() }
    FocusRing { visible: row.activeFocus; anchors.margins: Theme.u(4); radiusExtra: Theme.u(10) }

    // The renderer's element list, read once (every read of the C++ list
    // would make a new JavaScript array).
    readonly property var kinds: r ? r.elements : []
    function has(kind) { return kinds.indexOf(kind) >= 0 }
    function fontPx(style) {
        const size = App.style(style, "fontSize")
        return Theme.u(size ? size : 35)
    }
    function stylePadding(style) {
        const pad = App.style(style, "paddingTop")
        return Theme.u(pad ? pad : 0)
    }

    // Elements that take the rest of the row; without one, a spacer keeps the
    // delete icon at the right end.
    readonly property bool fills: has("text") || has("heading") || has("picture") || has("button")
                                  || (has("choice") && r.choiceTitles.length > 0)
                                  || (has("input") && !r.inputHalfWidth) || (has("date") && r.dateFullWidth)

    // The whole row as tap target (toggle or link), with a light press tint.
    MouseArea {
        id: rowArea
        anchors.fill: parent
        enabled: row.tappable
        onClicked: row.r.tapRow()
    }
    Loader {
        anchors.fill: parent
        active: rowArea.pressed
        sourceComponent: Rectangle { color: Theme.primary; opacity: 0.07 }
    }

    // Height of the first text line, so icons sit centred on it.
    FontMetrics {
        id: lineMetrics
        font.family: Theme.fontRegular
        font.pixelSize: row.fontPx(row.r && row.r.labelStyle ? row.r.labelStyle : "Inhalt_Label_Text")
    }
    readonly property real lineHeight: lineMetrics.height
    function iconOffset(size) { return Math.max(0, (lineHeight - size) / 2) }
    readonly property real checkboxPx: r ? Theme.u(r.checkboxSize) : 0

    // The layout runs at once, so the row has its final height when a list
    // asks for it (a wrapped text grows only once the layout gives it its
    // width); a list that learns heights later keeps moving its rows.
    Component.onCompleted: content.ensurePolished()

    // The row's elements before and after its text, in their order, as
    // words (a string changes only when its value does, so the elements
    // stay when the renderer reports anything else).
    readonly property string leading: {
        const out = []
        for (const k of ["bullet", "checkbox", "linkIcon"]) {
            if (has(k))
                out.push(k)
        }
        return out.join(" ")
    }
    readonly property string trailing: {
        const out = []
        for (const k of ["input", "date", "heading"]) {
            if (has(k))
                out.push(k)
        }
        if (has("picture") && r.pictureSource !== "")
            out.push("picture")
        if (has("button"))
            out.push("button")
        if (has("choice") && r.choiceTitles.length > 0)
            out.push("choice")
        // Keeps the delete icon at the right end.
        if (has("delete") && !fills)
            out.push("spacer")
        if (has("delete"))
            out.push("delete")
        return out.join(" ")
    }

    // One element of the row, its place in the row's layout by its kind.
    // Inputs, dates and choice lists come by their files, so that pages
    // without them never compile those and their skins.
    Component {
        id: element
        Loader {
            id: slot
            required property string modelData
            readonly property string kind: modelData
            readonly property bool icon: kind === "bullet" || kind === "checkbox" || kind === "linkIcon" || kind === "delete"
            readonly property real px: !row.r ? 0
                                       : kind === "bullet" ? Theme.u(row.r.bulletSize)
                                       : kind === "checkbox" ? row.checkboxPx
                                       : kind === "linkIcon" ? Theme.u(row.r.linkIconSize)
                                       : kind === "delete" ? Theme.u(row.r.deleteSize) : 0
            readonly property real grow: Math.max(1, Theme.textScale)
            objectName: kind === "input" ? "inputFrame_" + row.zeile
                        : kind === "date" ? "date_" + row.zeile
                        : kind === "choice" ? "choice_" + row.zeile : ""
            Layout.fillWidth: kind === "input" ? !(row.r && row.r.inputHalfWidth)
                              : kind === "date" ? (row.r ? row.r.dateFullWidth : false)
                              : !icon
            Layout.preferredWidth: icon ? px
                                   : kind === "input" ? (row.r && row.r.inputHalfWidth ? content.width / 2 : -1)
                                   : kind === "date" ? (row.r && row.r.dateFullWidth ? -1 : Theme.u(560)) : -1
            Layout.preferredHeight: icon ? px
                                    : !row.r ? -1
                                    : kind === "input" ? Theme.u(row.r.inputHeight) * grow + (item ? item.hintHeight : 0)
                                    : kind === "date" ? Theme.u(row.r.dateHeight) * grow
                                    : kind === "picture" ? row.r.pictureAspect * width
                                    : kind === "button" ? Theme.u(row.r.buttonHeight) * grow
                                    : kind === "choice" ? Theme.u(row.r.choiceHeight) * grow : -1
            Layout.alignment: icon || kind === "heading" ? Qt.AlignTop : 0
            Layout.topMargin: icon ? row.iconOffset(px) : 0
            sourceComponent: kind === "bullet" ? bulletElement
                             : kind === "checkbox" ? checkboxElement
                             : kind === "linkIcon" ? linkIconElement
                             : kind === "heading" ? headingElement
                             : kind === "picture" ? pictureElement
                             : kind === "button" ? buttonElement
                             : kind === "delete" ? deleteElement : null
            Component.onCompleted: {
                if (kind === "input") {
                    setSource("RowInput.qml", {
                        renderer: Qt.binding(() => row.r),
                        inputName: Qt.binding(() => "input_" + row.zeile),
                        accessibleName: Qt.binding(() => row.r && row.r.inputPrompt !== "" ? row.r.inputPrompt : Texts.vorlesen("eingabe")),
                        fontPixelSize: Qt.binding(() => row.fontPx("Inhalt_Text_Input"))
                    })
                } else if (kind === "date") {
                    setSource("RowDateSpinner.qml", {
                        renderer: Qt.binding(() => row.r),
                        fontPixelSize: Qt.binding(() => row.fontPx("Inhalt_SpinnerListContainer"))
                    })
                } else if (kind === "choice") {
                    setSource("RowChoiceList.qml", {
                        renderer: Qt.binding(() => row.r),
                        fontPixelSize: Qt.binding(() => row.fontPx("Inhalt_SpinnerListContainer"))
                    })
                }
            }
        }
    }
    Component {
        id: bulletElement
        Image {
                objectName: "bullet_" + row.zeile
                Accessible.ignored: true
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.icon(row.r.bulletIcon)
            }
    }
    Component {
        id: checkboxElement
        Item {
                id: box
                objectName: "checkbox_" + row.zeile
                readonly property bool checked: row.r.checked
                readonly property string icon: row.r.checkboxIcon
                // Its own control only where the box alone answers taps;
                // otherwise the row is the checkbox.
                readonly property bool own: row.r.checkboxTapOnly
                activeFocusOnTab: own
                Accessible.role: own ? Accessible.CheckBox : Accessible.NoRole
                Accessible.ignored: !own
                Accessible.name: row.r.labelText
                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.focusable: own
                Accessible.onPressAction: if (own) row.r.tapCheckbox()
                Accessible.onToggleAction: if (own) row.r.tapCheckbox()
                Keys.onSpacePressed: row.r.tapCheckbox()
                Keys.onReturnPressed: row.r.tapCheckbox()
                FocusRing { radiusExtra: Theme.u(8) }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 1.25
                    height: width
                    radius: width / 2
                    color: Theme.primary
                    opacity: boxArea.pressed ? 0.14 : 0
                }
                Image {
                    anchors.fill: parent
                    sourceSize.width: width
                    sourceSize.height: height
                    source: Theme.icon(parent.icon)
                }
                MouseArea {
                    id: boxArea
                    anchors.fill: parent
                    anchors.margins: -Math.max(Theme.u(12), Theme.hitOutset(box.width))
                    enabled: row.r.checkboxTapOnly
                    onClicked: row.r.tapCheckbox()
                }
            }
    }
    Component {
        id: linkIconElement
        Image {
                objectName: "linkIcon_" + row.zeile
                Accessible.ignored: true
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.icon("Icon_Link")
            }
    }
    Component {
        id: headingElement
        // Drawn as one picture: its glyphs are mostly above 64 px, which
        // Text fills from their outlines in every frame.
        LargeText {
                objectName: "heading_" + row.zeile
                readonly property string styleClass: row.r.headingStyle
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Accessible.description: styleClass === "Inhalt_Label_2" ? Texts.vorlesen("ebene2") : Texts.vorlesen("ebene1")
                Accessible.ignored: row.tappable
                topPadding: row.r.headingPaddingTop >= 0 ? Theme.u(row.r.headingPaddingTop) : row.stylePadding(styleClass)
                leftPadding: Theme.u(row.r.headingPaddingLeft)
                rightPadding: Theme.u(row.r.labelPaddingRight)
                text: row.r.headingText
                font.family: Theme.fontBold
                font.bold: true
                font.pixelSize: row.fontPx(styleClass)
                color: row.r.headingColor ? Theme.readable(row.r.headingColor)
                                          : (styleClass === "Inhalt_Label_2" ? Theme.primaryDark : Theme.text)
            }
    }
    Component {
        id: pictureElement
        Image {
                objectName: "picture_" + row.zeile
                // The title below says what it shows.
                Accessible.ignored: true
                source: row.r.pictureUrl
                // Decoded at the size it is drawn, not at the file's size.
                sourceSize.width: Math.ceil(width)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }
    }
    Component {
        id: buttonElement
        Rectangle {
                id: button
                objectName: "button_" + row.zeile
                readonly property string text: row.r.buttonText
                radius: Theme.u(14)
                color: buttonArea.pressed ? Theme.buttonPressed : Theme.buttonFill
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.description: row.linkTarget !== "" ? row.linkTarget : Spoken.linkTarget(row.r.row)
                Accessible.focusable: true
                Accessible.onPressAction: row.r.tapButton()
                Keys.onSpacePressed: row.r.tapButton()
                Keys.onReturnPressed: row.r.tapButton()
                Keys.onEnterPressed: row.r.tapButton()
                FocusRing { radiusExtra: button.radius }
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.u(20)
                    anchors.rightMargin: Theme.u(20)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: button.text
                    elide: Text.ElideRight
                    font.family: Theme.fontBold
                    font.bold: true
                    font.pixelSize: row.fontPx("Inhalt_Button")
                    color: Theme.onButton
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    anchors.topMargin: -Theme.hitOutset(button.height)
                    anchors.bottomMargin: -Theme.hitOutset(button.height)
                    onClicked: row.r.tapButton()
                }
            }
    }
    Component {
        id: deleteElement
        Item {
                id: deleteIcon
                objectName: "delete_" + row.zeile
                readonly property bool active: row.r.deleteActive
                // Names the row it removes; usable in edit mode only.
                activeFocusOnTab: active
                Accessible.role: Accessible.Button
                Accessible.name: Spoken.deleteName(row.r.row)
                Accessible.focusable: active
                Accessible.onPressAction: if (active) row.r.tapDelete()
                Keys.onSpacePressed: if (active) row.r.tapDelete()
                Keys.onReturnPressed: if (active) row.r.tapDelete()
                FocusRing { radiusExtra: deleteIcon.width / 2 }
                Image {
                    anchors.fill: parent
                    sourceSize.width: width
                    sourceSize.height: height
                    source: Theme.icon(row.r.deleteIcon)
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Math.max(Theme.u(12), Theme.hitOutset(deleteIcon.width))
                    enabled: deleteIcon.active
                    onClicked: row.r.tapDelete()
                }
            }
    }

    RowLayout {
        id: content
        visible: row.r !== undefined && row.r !== null
        x: row.r ? Theme.u(row.r.paddingLeft) : 0
        y: row.r ? Theme.u(row.r.paddingTop) + row.extra / 2 : 0
        width: row.r ? row.width - Theme.u(row.r.paddingLeft + row.r.paddingRight) : 0
        spacing: row.r ? Theme.u(row.r.gap) : 0

        // Elements a row seldom has are made only for the rows that have
        // them (Loader), which keeps the many plain text rows light.

        // Only the elements the row has are made (most rows are one text,
        // a heading or a picture), in their fixed order: the ones before the
        // text, the text, the ones after it.
        Repeater {
            model: row.leading !== "" ? row.leading.split(" ") : []
            delegate: element
        }

        // Text
        Text {
            id: label
            objectName: "label_" + row.zeile
            visible: row.has("text")
            readonly property bool link: row.r ? row.r.labelStyle === "Inhalt_Label_TextLink" : false
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: row.has("checkbox") ? Math.max(0, (row.checkboxPx - row.lineHeight) / 2) : 0
            leftPadding: row.r ? Theme.u(row.r.labelPaddingLeft) : 0
            rightPadding: row.r ? Theme.u(row.r.labelPaddingRight) : 0
            text: row.r ? row.r.labelText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontRegular
            font.pixelSize: lineMetrics.font.pixelSize
            font.underline: row.r ? row.r.underlined : false
            lineHeight: 1.1
            color: row.r && row.r.labelColor ? Theme.readable(row.r.labelColor) : (link ? Theme.link : Theme.text)
            // Read as text; the underlined text of a checkbox row is a link
            // of its own.
            readonly property bool ownLink: row.r ? row.r.underlined : false
            activeFocusOnTab: ownLink
            Accessible.role: ownLink ? Accessible.Link : Accessible.StaticText
            Accessible.name: text
            Accessible.description: ownLink ? row.linkTarget : ""
            Accessible.focusable: ownLink
            Accessible.ignored: !visible || row.tappable
            Accessible.onPressAction: if (ownLink) row.r.tapLabel()
            Keys.onSpacePressed: if (ownLink) row.r.tapLabel()
            Keys.onReturnPressed: if (ownLink) row.r.tapLabel()
            FocusRing { visible: label.activeFocus }
            MouseArea {
                anchors.fill: parent
                anchors.topMargin: -Theme.hitOutset(label.height)
                anchors.bottomMargin: -Theme.hitOutset(label.height)
                enabled: row.r ? row.r.underlined : false
                onClicked: row.r.tapLabel()
            }
        }

        Repeater {
            model: row.trailing !== "" ? row.trailing.split(" ") : []
            delegate: element
        }
    }

    // Under the row's text: the tip a shopping-list item came from (a tap
    // opens it), and the timer of a waiting-time paragraph.
    Column {
        id: extras
        readonly property real labelX: content.x + label.x + label.leftPadding
        x: label.visible ? labelX : content.x
        y: content.y + content.implicitHeight
        // Clear of the delete icon, whose tap area the source line's must not cover.
        readonly property real deleteSpace: row.r && row.has("delete") ? Theme.u(row.r.deleteSize + row.r.gap) : 0
        width: Math.max(0, row.width - x - deleteSpace - (row.r ? Theme.u(row.r.paddingRight) : 0))
        // Rows without either (almost all) keep exactly their own height.
        visible: quelleLoader.active || timerLoader.active
        spacing: Theme.u(10)
        topPadding: Theme.u(6)

        Loader {
            id: quelleLoader
            active: row.r ? row.r.quelle !== "" : false
            visible: active
            width: parent.width
            sourceComponent: Text {
                id: quelle
                objectName: "quelle_" + row.zeile
                width: parent ? parent.width : 0
                text: row.r.quelle + " \u203A"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: quelleArea.pressed ? Theme.primaryDark : Theme.textSecondary
                font.family: Theme.fontRegular
                font.pixelSize: lineMetrics.font.pixelSize * 0.8
                activeFocusOnTab: true
                Accessible.role: Accessible.Link
                Accessible.name: Texts.zumTipp(row.r.quelle)
                Accessible.onPressAction: row.r.oeffneQuelle()
                Keys.onReturnPressed: row.r.oeffneQuelle()
                Keys.onSpacePressed: row.r.oeffneQuelle()
                FocusRing { radiusExtra: Theme.u(8) }
                MouseArea {
                    id: quelleArea
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: Math.max(parent.height, Theme.touchMinimum)
                    onClicked: row.r.oeffneQuelle()
                }
            }
        }

        Loader {
            id: timerLoader
            active: row.r ? row.r.hasTimer : false
            visible: active
            sourceComponent: Rectangle {
                id: timerButton
                objectName: "timer_" + row.zeile
                readonly property string text: row.r.timerText
                readonly property string state: row.r.timerState
                readonly property bool running: state === "running"
                readonly property bool finished: state === "finished"
                implicitWidth: timerRow.implicitWidth + Theme.u(44)
                implicitHeight: Math.max(Theme.touchMinimum, timerRow.implicitHeight + Theme.u(20))
                radius: height / 2
                color: running ? Theme.buttonFill : Theme.primaryLight
                opacity: timerArea.pressed ? 0.8 : 1
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: row.r.timerAccessibleName
                Accessible.onPressAction: row.r.tapTimer()
                Keys.onReturnPressed: row.r.tapTimer()
                Keys.onSpacePressed: row.r.tapTimer()
                FocusRing { radiusExtra: timerButton.radius }
                Row {
                    id: timerRow
                    anchors.centerIn: parent
                    spacing: Theme.u(12)
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.u(44)
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: Theme.icon("Icon_Timer")
                        visible: !timerButton.running
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: timerButton.text
                        font.family: Theme.fontBold
                        font.bold: true
                        font.pixelSize: lineMetrics.font.pixelSize * 0.9
                        color: timerButton.running ? Theme.onButton : Theme.primaryDark
                    }
                }
                MouseArea {
                    id: timerArea
                    anchors.fill: parent
                    onClicked: row.r.tapTimer()
                }
            }
        }
    }
}
