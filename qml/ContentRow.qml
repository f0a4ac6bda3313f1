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
    implicitHeight: r ? content.implicitHeight + extras.height + Theme.u(r.paddingTop + r.paddingBottom) : 0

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

    RowLayout {
        id: content
        visible: row.r !== undefined && row.r !== null
        x: row.r ? Theme.u(row.r.paddingLeft) : 0
        y: row.r ? Theme.u(row.r.paddingTop) : 0
        width: row.r ? row.width - Theme.u(row.r.paddingLeft + row.r.paddingRight) : 0
        spacing: row.r ? Theme.u(row.r.gap) : 0

        // Elements a row seldom has are made only for the rows that have
        // them (Loader), which keeps the many plain text rows light.

        // Bullet
        Loader {
            active: row.has("bullet")
            visible: active
            readonly property real px: row.r ? Theme.u(row.r.bulletSize) : 0
            Layout.preferredWidth: px
            Layout.preferredHeight: px
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: row.iconOffset(px)
            sourceComponent: Image {
                objectName: "bullet_" + row.zeile
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.icon(row.r.bulletIcon)
            }
        }

        // Checkbox: the box answers taps itself only on link rows and in
        // dynamic entries; otherwise the row does.
        Loader {
            active: row.has("checkbox")
            visible: active
            Layout.preferredWidth: row.checkboxPx
            Layout.preferredHeight: row.checkboxPx
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: row.iconOffset(row.checkboxPx)
            sourceComponent: Item {
                objectName: "checkbox_" + row.zeile
                readonly property bool checked: row.r.checked
                readonly property string icon: row.r.checkboxIcon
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
                    anchors.margins: -Theme.u(12)
                    enabled: row.r.checkboxTapOnly
                    onClicked: row.r.tapCheckbox()
                }
            }
        }

        // Link mark in front of a link text
        Loader {
            active: row.has("linkIcon")
            visible: active
            readonly property real px: row.r ? Theme.u(row.r.linkIconSize) : 0
            Layout.preferredWidth: px
            Layout.preferredHeight: px
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: row.iconOffset(px)
            sourceComponent: Image {
                objectName: "linkIcon_" + row.zeile
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.icon("Icon_Link")
            }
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
            color: row.r && row.r.labelColor ? row.r.labelColor : (link ? Theme.link : Theme.text)
            MouseArea {
                anchors.fill: parent
                enabled: row.r ? row.r.underlined : false
                onClicked: row.r.tapLabel()
            }
        }

        // Input (one line or a multi-line area); inputs, dates and choice
        // lists are made only for the rows that have them.
        Loader {
            objectName: "inputFrame_" + row.zeile
            active: row.has("input")
            visible: active
            Layout.fillWidth: !(row.r && row.r.inputHalfWidth)
            Layout.preferredWidth: row.r && row.r.inputHalfWidth ? content.width / 2 : -1
            Layout.preferredHeight: row.r ? Theme.u(row.r.inputHeight) + (item ? item.hintHeight : 0) : 0
            sourceComponent: RowInput {
                renderer: row.r
                inputName: "input_" + row.zeile
                fontPixelSize: row.fontPx("Inhalt_Text_Input")
            }
        }

        // Date spinner
        Loader {
            objectName: "date_" + row.zeile
            active: row.has("date")
            visible: active
            Layout.fillWidth: row.r ? row.r.dateFullWidth : false
            Layout.preferredWidth: row.r && row.r.dateFullWidth ? -1 : Theme.u(560)
            Layout.preferredHeight: row.r ? Theme.u(row.r.dateHeight) : 0
            sourceComponent: RowDateSpinner {
                renderer: row.r
                fontPixelSize: row.fontPx("Inhalt_SpinnerListContainer")
            }
        }

        // Heading
        Loader {
            active: row.has("heading")
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            sourceComponent: Text {
                objectName: "heading_" + row.zeile
                readonly property string styleClass: row.r.headingStyle
                topPadding: row.r.headingPaddingTop >= 0 ? Theme.u(row.r.headingPaddingTop) : row.stylePadding(styleClass)
                leftPadding: Theme.u(row.r.headingPaddingLeft)
                rightPadding: Theme.u(row.r.labelPaddingRight)
                text: row.r.headingText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontBold
                font.bold: true
                font.pixelSize: row.fontPx(styleClass)
                color: row.r.headingColor ? row.r.headingColor
                                          : (styleClass === "Inhalt_Label_2" ? Theme.primaryDark : Theme.text)
            }
        }

        // Picture, at its own aspect ratio for the width it gets
        Loader {
            id: picture
            active: row.has("picture") && row.r.pictureSource !== ""
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: active ? row.r.pictureHeightFor(width / Theme.lu) * Theme.lu : 0
            sourceComponent: Image {
                objectName: "picture_" + row.zeile
                source: row.r.pictureSource
                // Decoded at the size it is drawn, not at the file's size.
                sourceSize.width: Math.ceil(picture.width)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }
        }

        // Button
        Loader {
            active: row.has("button")
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: row.r ? Theme.u(row.r.buttonHeight) : 0
            sourceComponent: Rectangle {
                id: button
                objectName: "button_" + row.zeile
                readonly property string text: row.r.buttonText
                radius: Theme.u(14)
                color: buttonArea.pressed ? Theme.primaryDark : Theme.primary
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
                    color: "white"
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    onClicked: row.r.tapButton()
                }
            }
        }

        // Choice list
        Loader {
            objectName: "choice_" + row.zeile
            active: row.has("choice") && row.r.choiceTitles.length > 0
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: row.r ? Theme.u(row.r.choiceHeight) : 0
            sourceComponent: RowChoiceList {
                renderer: row.r
                fontPixelSize: row.fontPx("Inhalt_SpinnerListContainer")
            }
        }

        // Keeps the delete icon at the right end.
        Item {
            visible: row.has("delete") && !row.fills
            Layout.fillWidth: true
        }

        // Delete icon (dynamic entries): red in edit mode, grey otherwise
        Loader {
            active: row.has("delete")
            visible: active
            readonly property real px: row.r ? Theme.u(row.r.deleteSize) : 0
            Layout.preferredWidth: px
            Layout.preferredHeight: px
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: row.iconOffset(px)
            sourceComponent: Item {
                id: deleteIcon
                objectName: "delete_" + row.zeile
                readonly property bool active: row.r.deleteActive
                Image {
                    anchors.fill: parent
                    sourceSize.width: width
                    sourceSize.height: height
                    source: Theme.icon(row.r.deleteIcon)
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Theme.u(12)
                    enabled: deleteIcon.active
                    onClicked: row.r.tapDelete()
                }
            }
        }
    }

    // Under the row's text: the tip a shopping-list item came from (a tap
    // opens it), and the timer of a waiting-time paragraph.
    Column {
        id: extras
        readonly property real labelX: content.x + label.x + label.leftPadding
        x: label.visible ? labelX : content.x
        y: content.y + content.implicitHeight
        width: Math.max(0, row.width - x - (row.r ? Theme.u(row.r.paddingRight) : 0))
        spacing: Theme.u(10)
        topPadding: quelleLoader.active || timerLoader.active ? Theme.u(6) : 0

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
                MouseArea {
                    id: quelleArea
                    anchors.fill: parent
                    anchors.topMargin: -Theme.u(8)
                    anchors.bottomMargin: -Theme.u(8)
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
                implicitHeight: Math.max(Theme.u(84), timerRow.implicitHeight + Theme.u(20))
                radius: height / 2
                color: finished ? "#E6F4EA" : (running ? Theme.primary : Theme.primaryLight)
                border.color: timerButton.activeFocus ? Theme.primaryDark : "transparent"
                border.width: Math.max(1, Theme.u(3))
                opacity: timerArea.pressed ? 0.8 : 1
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: row.r.timerAccessibleName
                Accessible.onPressAction: row.r.tapTimer()
                Keys.onReturnPressed: row.r.tapTimer()
                Keys.onSpacePressed: row.r.tapTimer()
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
                        color: timerButton.running ? "white" : (timerButton.finished ? "#1E7B34" : Theme.primaryDark)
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
