// Not "ComponentBehavior: Bound": the elements below are Loaders of inline
// components (made only for the rows that have them), and Qt 6.4's Loader
// refuses to create a bound component ("outside its creation context"). In
// an unbound file qmllint reports every use of the id `row` inside those
// components as unqualified, so that one check is off here; the row has no
// delegates of its own.
// Still needed? With a newer Qt, add "pragma ComponentBehavior: Bound" here,
// drop the qmllint line and run the ui tests: while Qt's Loader still
// refuses, they fail and the log says "outside its creation context".
// qmllint disable unqualified
import QtQuick
import Blinkwerk

// One content row, drawn from its renderer (StandardViewInnerClass0): the
// renderer decides which elements the row has, their texts, sizes and
// paddings (layout units), their columns across the row and what a tap
// does; this item only draws them, in their fixed order, and forwards taps
// and edits.
//
// Most rows are one text, a heading or a picture: they make their text (or
// that one element) and little else. The elements are placed by the
// renderer's columns rather than by a layout, so a text is laid out once,
// at its final width, when it is made.
Item {
    id: row
    property StandardViewInnerClass0 renderer
    readonly property StandardViewInnerClass0 r: renderer
    readonly property string zeile: r ? r.zeile : ""
    readonly property bool tappable: r ? r.rowTap !== "none" : false

    objectName: "row_" + zeile
    // A row with something to tap is at least a touch target high; the
    // extra room goes above and below its content.
    readonly property real naturalHeight: r ? content.implicitHeight + (extras.shown ? extras.implicitHeight : 0) + Theme.lu * (r.paddingTop + r.paddingBottom) : 0
    readonly property real extra: r && r.hasTargets ? Math.max(0, Theme.touchMinimum - naturalHeight) : 0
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

    // Focus rings are made the first time their item has the keyboard
    // focus: most rows never have it.
    function makeRing(target, properties) {
        return Qt.createComponent("FocusRing.qml").createObject(target, properties)
    }
    property Item focusRing: null
    // (Only once the keyboard is in use: a tap that opens a screen moves
    // the focus too, and draws no ring.)
    readonly property bool ringWanted: activeFocus && Focus.keyboardInUse
    onRingWantedChanged: if (ringWanted && !focusRing) focusRing = makeRing(row, { margin: Theme.u(4), radiusExtra: Theme.u(10) })

    function fontPx(style: string): real {
        return Theme.lu * App.styleSize(style, "fontSize", 35)
    }
    function stylePadding(style: string): real {
        return Theme.lu * App.styleSize(style, "paddingTop", 0)
    }

    // The whole row as tap target (toggle or link), with a light press
    // tint; made only for the rows that answer taps.
    Loader {
        anchors.fill: parent
        active: row.tappable
        sourceComponent: MouseArea {
            id: rowArea
            onClicked: row.r.tapRow()
            Rectangle {
                anchors.fill: parent
                visible: rowArea.pressed
                color: Theme.primary
                opacity: 0.07
            }
        }
    }

    // Height of the first text line, so icons sit centred on it (only rows
    // with icons ask).
    readonly property real lineHeight: r && r.hasIcons ? App.fontLineHeight(Theme.fontRegular, label.font.pixelSize) : 0
    function iconOffset(size) { return Math.max(0, (lineHeight - size) / 2) }
    readonly property real checkboxPx: r ? Theme.lu * r.checkboxSize : 0

    // The tallest element with its offset from the top: the height of the
    // row's content. (Heights count in whole pixels, rounded up, as Qt
    // Quick's row layouts count them.)
    function tallest() {
        // (Whether the row has a text, not whether the label is visible:
        // on a page that is hidden nothing is.)
        let h = r && r.hasText ? Math.ceil(label.y + label.implicitHeight) : 0
        const kids = content.children
        for (let i = 0; i < kids.length; ++i) {
            const c = kids[i]
            if (c.cellHeight !== undefined)
                h = Math.max(h, c.cellHeight)
        }
        return h
    }

    // One element of the row, in its column. Inputs, dates and choice
    // lists come by their files, so that pages without them never compile
    // those and their skins.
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
            readonly property int column: row.r ? row.r.columnOf(kind) : -1
            objectName: kind === "input" ? "inputFrame_" + row.zeile
                        : kind === "date" ? "date_" + row.zeile
                        : kind === "choice" ? "choice_" + row.zeile : ""
            x: column >= 0 && content.columns.length > 2 * column ? content.columns[2 * column] : 0
            width: column >= 0 && content.columns.length > 2 * column ? content.columns[2 * column + 1] : 0
            // Icons and headings sit at the top (icons centred on the first
            // text line), the others in the middle of the row's height.
            readonly property real topMargin: icon ? row.iconOffset(px) : 0
            readonly property bool atTop: icon || kind === "heading"
            y: atTop ? topMargin : Math.round((content.implicitHeight - height) / 2)
            readonly property real cellHeight: Math.ceil(topMargin + height)
            height: icon ? px
                    : !row.r ? 0
                    : kind === "input" ? Theme.u(row.r.inputHeight) * grow + (item ? item.hintHeight : 0)
                    : kind === "date" ? Theme.u(row.r.dateHeight) * grow
                    : kind === "picture" ? row.r.pictureAspect * width
                    : kind === "button" ? Theme.u(row.r.buttonHeight) * grow
                    : kind === "choice" ? Theme.u(row.r.choiceHeight) * grow
                    : Math.ceil(implicitHeight)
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
        // A row taken out of the list loses its renderer before its items
        // go; the bindings below read it only while it is there.
        Item {
                id: box
                objectName: "checkbox_" + row.zeile
                readonly property bool checked: row.r ? row.r.checked : false
                readonly property string icon: row.r ? row.r.checkboxIcon : ""
                // Its own control only where the box alone answers taps;
                // otherwise the row is the checkbox.
                readonly property bool own: row.r ? row.r.checkboxTapOnly : false
                activeFocusOnTab: own
                Accessible.role: own ? Accessible.CheckBox : Accessible.NoRole
                Accessible.ignored: !own
                Accessible.name: row.r ? row.r.labelText : ""
                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.focusable: own
                Accessible.onPressAction: if (own) row.r.tapCheckbox()
                Accessible.onToggleAction: if (own) row.r.tapCheckbox()
                Keys.onSpacePressed: row.r.tapCheckbox()
                Keys.onReturnPressed: row.r.tapCheckbox()
                property Item focusRing: null
                readonly property bool ringWanted: activeFocus && Focus.keyboardInUse
                onRingWantedChanged: if (ringWanted && !focusRing) focusRing = row.makeRing(box, { radiusExtra: Theme.u(8) })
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
                    source: parent.icon !== "" ? Theme.icon(parent.icon) : ""
                }
                MouseArea {
                    id: boxArea
                    anchors.fill: parent
                    anchors.margins: -Math.max(Theme.u(12), Theme.hitOutset(box.width))
                    enabled: box.own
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
                // Asked for once it has its width: asked for at none, the
                // request would take the decode under way at the file's
                // size, and the one at the drawn width would decode the
                // file once more. (A row going away loses its width after
                // its renderer.)
                source: sourceSize.width > 0 && row && row.r ? row.r.pictureUrl : ""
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
                readonly property bool active: row.r ? row.r.deleteActive : false
                // Names the row it removes; usable, drawn and read in edit
                // mode only (outside it the row keeps its room).
                activeFocusOnTab: true
                enabled: active
                Accessible.ignored: !active
                Accessible.role: Accessible.Button
                Accessible.name: row.r ? Spoken.deleteName(row.r.row) : ""
                Accessible.focusable: active
                Accessible.onPressAction: if (active) row.r.minus_EventHandler()
                Keys.onSpacePressed: if (active) row.r.minus_EventHandler()
                Keys.onReturnPressed: if (active) row.r.minus_EventHandler()
                FocusRing { radiusExtra: deleteIcon.width / 2 }
                Image {
                    anchors.fill: parent
                    visible: deleteIcon.active
                    sourceSize.width: width
                    sourceSize.height: height
                    source: row.r && deleteIcon.active ? Theme.icon(row.r.deleteIcon) : ""
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Math.max(Theme.u(12), Theme.hitOutset(deleteIcon.width))
                    enabled: deleteIcon.active
                    onClicked: row.r.minus_EventHandler()
                }
            }
    }

    Item {
        id: content
        visible: row.r !== null
        x: row.r ? Theme.lu * row.r.paddingLeft : 0
        y: row.r ? Theme.lu * row.r.paddingTop + row.extra / 2 : 0
        width: row.r ? row.width - Theme.lu * (row.r.paddingLeft + row.r.paddingRight) : 0
        // The columns (left edge, width) of the elements besides the text.
        readonly property var columns: row.r && !row.r.textOnly ? row.r.columns(width, Theme.lu) : []
        implicitHeight: !row.r ? 0 : row.r.textOnly ? label.height : row.tallest()

        // Only the elements the row has are made (most rows are one text,
        // a heading or a picture), in their fixed order: the ones before the
        // text, the text, the ones after it.
        Repeater {
            model: row.r ? row.r.leadingElements : []
            delegate: element
        }

        // Text
        Text {
            id: label
            objectName: "label_" + row.zeile
            visible: row.r ? row.r.hasText : false
            readonly property bool link: row.r ? row.r.labelStyle === "Inhalt_Label_TextLink" : false
            x: row.r ? row.r.textLeft(content.width, Theme.lu) : 0
            width: row.r ? row.r.textWidth(content.width, Theme.lu) : 0
            // Its first line centred on the checkbox.
            y: row.r && row.r.hasCheckbox ? Math.max(0, (row.checkboxPx - row.lineHeight) / 2) : 0
            height: Math.ceil(implicitHeight)
            leftPadding: row.r ? Theme.lu * row.r.labelPaddingLeft : 0
            rightPadding: row.r ? Theme.lu * row.r.labelPaddingRight : 0
            // Words too wide for a line break at a hyphen (display only).
            text: row.r ? Hyphenation.fit(row.r.labelText, font, width - leftPadding - rightPadding) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontRegular
            font.pixelSize: row.fontPx(row.r && row.r.labelStyle !== "" ? row.r.labelStyle : "Inhalt_Label_Text")
            font.underline: row.r ? row.r.underlined : false
            lineHeight: 1.1
            color: row.r && row.r.labelColor !== "" ? Theme.readable(row.r.labelColor) : (link ? Theme.link : Theme.text)
            // Read as text; the underlined text of a checkbox row is a link
            // of its own.
            readonly property bool ownLink: row.r ? row.r.underlined : false
            activeFocusOnTab: ownLink
            Accessible.role: ownLink ? Accessible.Link : Accessible.StaticText
            Accessible.name: row.r ? row.r.labelText : ""
            Accessible.description: ownLink ? row.linkTarget : ""
            Accessible.focusable: ownLink
            // (Not read where the row or its checkbox already says it.)
            Accessible.ignored: !visible || row.tappable || (!ownLink && row.r !== null && row.r.checkboxTapOnly)
            Accessible.onPressAction: if (ownLink) row.r.tapLabel()
            Keys.onSpacePressed: if (ownLink) row.r.tapLabel()
            Keys.onReturnPressed: if (ownLink) row.r.tapLabel()
            property Item focusRing: null
            readonly property bool ringWanted: activeFocus && Focus.keyboardInUse
            onRingWantedChanged: if (ringWanted && !focusRing) focusRing = row.makeRing(label, {})
            MouseArea {
                anchors.fill: parent
                anchors.topMargin: -Theme.hitOutset(label.height)
                anchors.bottomMargin: -Theme.hitOutset(label.height)
                enabled: label.ownLink
                onClicked: row.r.tapLabel()
            }
        }

        Repeater {
            model: row.r ? row.r.trailingElements : []
            delegate: element
        }
    }

    // Under the row's text: the tip a shopping-list item came from (a tap
    // opens it), and the timer of a waiting-time paragraph.
    Loader {
        id: extras
        readonly property real labelX: content.x + label.x + label.leftPadding
        x: row.r && row.r.hasText ? labelX : content.x
        y: content.y + content.implicitHeight
        // Clear of the delete icon, whose tap area the source line's must not cover.
        readonly property real deleteSpace: row.r && row.r.hasDelete ? Theme.u(row.r.deleteSize + row.r.gap) : 0
        width: Math.max(0, row.width - x - deleteSpace - (row.r ? Theme.u(row.r.paddingRight) : 0))
        // Rows without either (almost all) make neither and keep exactly
        // their own height.
        readonly property bool shown: row.r ? row.r.quelle !== "" || row.r.hasTimer || !!row.r.plan : false
        active: shown
        visible: shown
        sourceComponent: Column {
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
                    font.pixelSize: label.font.pixelSize * 0.8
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
                            font.pixelSize: label.font.pixelSize * 0.9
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
            // The cleaning plan: a tip's row under its last paragraph.
            Loader {
                active: row.r ? !!row.r.plan : false
                visible: active
                width: parent.width
                sourceComponent: PlanRowView {
                    plan: row.r.plan
                    fontPixelSize: label.font.pixelSize
                    headingPixelSize: row.fontPx("Inhalt_Label_2")
                }
            }
        }
    }
}
