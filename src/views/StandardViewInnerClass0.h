#pragma once
// Content row renderer: one row of a content screen.
//
// The constructor runs the build step once: from the row's kind fields it
// decides which elements the row has (in this order: bullet, checkbox, link
// icon, text, input, date spinner, heading, picture, button, choice list,
// delete icon), their texts, sizes and the row's paddings, and it reads and
// writes the stored values that belong to the row (ticks, typed text, dates,
// choices, stored texts and picture names).
//
// While the renderer lives it follows the keys of those stored values: when
// any screen (or anything else) changes one, the row shows the new value at
// once, so every row showing a key agrees with the store. A tap decides from
// the value shown, which is the stored one.
//
// QML (ContentRow.qml) draws what the properties describe and forwards the
// user's actions to the Q_INVOKABLE handlers; nothing is decided there. All
// lengths are layout units of a 320-dpi screen; a negative label padding
// means "the style class's own".
//
// Rows built from stored data may lack fields or carry codes nobody knows:
// such a row shows what it can and its taps do nothing; nothing fails.

#include "Content/WaitingTimerRow.h"
#include "PlanRow.h"
#include "RowHost.h"
#include "Texts.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

namespace blinkwerk {

class StandardViewInnerClass0 : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a content screen")
    Q_PROPERTY(QVariantMap row READ row NOTIFY rowChanged)
    Q_PROPERTY(QString zeile READ zeile CONSTANT)
    Q_PROPERTY(QString rowKey READ rowKey CONSTANT)
    // Kinds of the elements built, left to right: "bullet", "checkbox",
    // "linkIcon", "text", "input", "date", "heading", "picture", "button",
    // "choice", "delete".
    Q_PROPERTY(QStringList elements READ elements CONSTANT)

    // The row's elements as it lays them out, left to right: the ones before
    // the text (bullet, checkbox, link icon) and the ones after it (input,
    // date, heading, the picture when there is one, button, the choice list
    // when it has items, a spacer that keeps the delete icon at the right
    // end, the delete icon). A string list changes only with the picture.
    Q_PROPERTY(QStringList leadingElements READ leadingElements CONSTANT)
    Q_PROPERTY(QStringList trailingElements READ trailingElements NOTIFY pictureChanged)
    Q_PROPERTY(bool hasText READ hasText CONSTANT)
    // An icon sits on the first text line (bullet, checkbox, link or delete).
    Q_PROPERTY(bool hasIcons READ hasIcons CONSTANT)
    Q_PROPERTY(bool hasDelete READ hasDelete CONSTANT)
    // Something on the row answers taps: the row is then at least a touch
    // target high.
    Q_PROPERTY(bool hasTargets READ hasTargets CONSTANT)
    // The text is all the row lays out.
    Q_PROPERTY(bool textOnly READ textOnly NOTIFY pictureChanged)

    // Row container.
    Q_PROPERTY(double paddingLeft READ paddingLeft CONSTANT)
    Q_PROPERTY(double paddingRight READ paddingRight CONSTANT)
    Q_PROPERTY(double paddingTop READ paddingTop CONSTANT)
    Q_PROPERTY(double paddingBottom READ paddingBottom CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    // What a tap anywhere on the row does: "none", "checkbox" or "link".
    Q_PROPERTY(QString rowTap READ rowTap CONSTANT)

    Q_PROPERTY(QString bulletIcon READ bulletIcon CONSTANT)
    Q_PROPERTY(double bulletSize READ bulletSize CONSTANT)

    Q_PROPERTY(bool hasCheckbox READ hasCheckbox CONSTANT)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(QString checkboxIcon READ checkboxIcon NOTIFY checkedChanged)
    Q_PROPERTY(double checkboxSize READ checkboxSize CONSTANT)
    // Only the box answers taps (link rows and dynamic entries).
    Q_PROPERTY(bool checkboxTapOnly READ checkboxTapOnly CONSTANT)

    Q_PROPERTY(double linkIconSize READ linkIconSize CONSTANT)

    Q_PROPERTY(QString labelText READ labelText NOTIFY storedTextChanged)
    Q_PROPERTY(QString labelStyle READ labelStyle CONSTANT)
    Q_PROPERTY(double labelPaddingLeft READ labelPaddingLeft CONSTANT)
    Q_PROPERTY(double labelPaddingRight READ labelPaddingRight CONSTANT)
    Q_PROPERTY(bool underlined READ underlined CONSTANT)  // the label alone follows the link
    Q_PROPERTY(QString labelColor READ labelColor CONSTANT)  // "" = the style's colour

    Q_PROPERTY(QString inputKind READ inputKind CONSTANT)  // "line" or "area"
    Q_PROPERTY(double inputHeight READ inputHeight CONSTANT)
    Q_PROPERTY(bool inputHalfWidth READ inputHalfWidth CONSTANT)
    Q_PROPERTY(QString inputPrompt READ inputPrompt CONSTANT)
    Q_PROPERTY(QString inputText READ inputText NOTIFY inputTextChanged)  // the stored text, at most inputMaxLength
    Q_PROPERTY(int inputMaxLength READ inputMaxLength CONSTANT)
    Q_PROPERTY(bool inputAtLimit READ inputAtLimit NOTIFY inputAtLimitChanged)
    Q_PROPERTY(QString inputLimitText READ inputLimitText CONSTANT)

    Q_PROPERTY(QDate date READ date NOTIFY dateValueChanged)
    Q_PROPERTY(int dateDay READ dateDay NOTIFY dateValueChanged)
    Q_PROPERTY(int dateMonth READ dateMonth NOTIFY dateValueChanged)
    Q_PROPERTY(int dateYear READ dateYear NOTIFY dateValueChanged)
    Q_PROPERTY(double dateHeight READ dateHeight CONSTANT)
    Q_PROPERTY(bool dateFullWidth READ dateFullWidth CONSTANT)
    Q_PROPERTY(int dateFirstYear READ dateFirstYear CONSTANT)
    Q_PROPERTY(int dateLastYear READ dateLastYear CONSTANT)

    Q_PROPERTY(QString headingText READ headingText CONSTANT)
    Q_PROPERTY(QString headingStyle READ headingStyle CONSTANT)
    Q_PROPERTY(double headingPaddingLeft READ headingPaddingLeft CONSTANT)
    Q_PROPERTY(double headingPaddingTop READ headingPaddingTop CONSTANT)  // -1: the style's
    Q_PROPERTY(QString headingColor READ headingColor CONSTANT)

    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY pictureChanged)  // "" = no picture
    // The same picture through the background decoder (Pictures.h).
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY pictureChanged)
    Q_PROPERTY(double pictureAspect READ pictureAspect NOTIFY pictureChanged)   // height ÷ width, 0 without
    Q_PROPERTY(double pictureHeight READ pictureHeight NOTIFY pictureChanged)   // at the screen's width

    Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)

    Q_PROPERTY(QStringList choiceTitles READ choiceTitles CONSTANT)
    Q_PROPERTY(int choiceIndex READ choiceIndex NOTIFY choiceIndexChanged)  // -1: none
    Q_PROPERTY(double choiceHeight READ choiceHeight CONSTANT)

    Q_PROPERTY(bool deleteActive READ deleteActive NOTIFY rowChanged)
    Q_PROPERTY(QString deleteIcon READ deleteIcon NOTIFY rowChanged)
    Q_PROPERTY(double deleteSize READ deleteSize CONSTANT)

    // On a shopping-list row: the title of the tip it was copied from, shown
    // under the item; a tap on it opens that tip. "" elsewhere.
    Q_PROPERTY(QString quelle READ quelle CONSTANT)
    // A waiting-time paragraph that names a time has a timer button.
    Q_PROPERTY(bool hasTimer READ hasTimer NOTIFY timerChanged)
    Q_PROPERTY(QString timerText READ timerText NOTIFY timerChanged)
    Q_PROPERTY(QString timerState READ timerState NOTIFY timerChanged)  // "idle", "running", "finished"
    Q_PROPERTY(QString timerAccessibleName READ timerAccessibleName NOTIFY timerChanged)
    // Under the last row of a tip's text: its row of the cleaning plan.
    Q_PROPERTY(blinkwerk::PlanRow *plan READ plan CONSTANT)

public:
    // Starting paddings of the row container and the gap between elements;
    // the build step changes the paddings from here.
    static constexpr double kStartPaddingLeft = 15;
    static constexpr double kStartPaddingRight = 15;
    static constexpr double kStartPaddingTop = 8;
    static constexpr double kStartPaddingBottom = 8;
    static constexpr double kGap = 12;
    // A label's own left padding unless the build step sets one, and its
    // right padding (texts and headings alike).
    static constexpr double kLabelPaddingLeft = 15;
    static constexpr double kLabelPaddingRight = 15;
    // Unscaled icon sizes; checkboxScale of the design record scales them.
    static constexpr double kCheckboxSize = 64;
    static constexpr double kLinkIconSize = 44;
    static constexpr double kDeleteSize = 64;
    static constexpr double kBulletSize = 32;
    static constexpr double kBulletKleinSize = 24;

    // Builds the row's elements once (the build step runs in the constructor).
    StandardViewInnerClass0(const Record &row, RowHost &host, QObject *parent = nullptr);

    QVariantMap row() const { return m_row; }
    // The screen replaced the row in its list (edit mode switched): only the
    // delete icon's picture follows the new record.
    void setRecord(const Record &row);

    // ---- stored texts (set-and-save on the screen's store) ----------------
    QString gibGespeichertenText(const QString &key) const;
    void speicherText(const QString &key, const QString &text);

    // ---- handlers ---------------------------------------------------------
    // Taps as the row receives them; each does nothing unless the build step
    // bound that target.
    Q_INVOKABLE void tapRow();
    Q_INVOKABLE void tapCheckbox();
    Q_INVOKABLE void tapLabel();
    Q_INVOKABLE void tapButton();
    // The choice spinner's name for spinnerList_indexChangeHandler(), shared
    // with the cleaning plan's spinners (RowChoiceList.qml serves them all).
    Q_INVOKABLE void choiceChanged(int index) { spinnerList_indexChangeHandler(index); }
    // The user turned the date spinner; a day beyond the month's last is
    // taken as the last.
    Q_INVOKABLE void dateChanged(int year, int month, int day);
    // Opens the tip a shopping-list row came from (with a back button); as an
    // internal link, a tip reserved for raters stays closed until rated.
    Q_INVOKABLE void oeffneQuelle();
    Q_INVOKABLE void tapTimer();

    QString quelle() const { return m_quelle; }
    // The screen gives a waiting-time paragraph its timer (owned by the
    // renderer from then on).
    void setWaitingTimer(WaitingTimerRow *timer);
    WaitingTimerRow *waitingTimer() const { return m_timer; }
    // Set once, before QML sees the renderer; the renderer owns them.
    void setPlan(PlanRow *plan);
    PlanRow *plan() const { return m_plan; }
    bool hasTimer() const { return m_timer && m_timer->available(); }
    QString timerText() const { return m_timer ? m_timer->text() : QString(); }
    QString timerState() const { return m_timer ? m_timer->stateName() : QString(); }
    QString timerAccessibleName() const { return m_timer ? m_timer->accessibleName() : QString(); }

    void link_eventHandler();
    void checkbox_EventHandler();
    // The delete icon and the typed text call these from QML.
    Q_INVOKABLE void minus_EventHandler();
    Q_INVOKABLE void textInput_inputComplete(const QString &text);
    void spinnerList_indexChangeHandler(int index);
    void dataInput_indexChangeHandler(const QDateTime &value);
    // Height of the picture at the given width (0 without a picture).
    double bild_updateCompleteHandler(double currentWidth) const;
    void hGruppe_updateCompleteHandler();

    // The rate button: opens this app's store page, marks the app as rated,
    // then shows the thanks entry when `bewertungsDank` is "x", else closes
    // the screen. The link handler passes the build's setting.
    void appBewerten(const QString &bewertungsDank);

    // The store keys whose values the row shows (and follows).
    const QStringList &followedKeys() const { return m_followed; }

    // ---- layout ------------------------------------------------------------
    QStringList leadingElements() const;
    QStringList trailingElements() const;
    QStringList laidOutElements() const;
    bool hasText() const { return has(QStringLiteral("text")); }
    bool hasIcons() const;
    bool hasDelete() const { return has(QStringLiteral("delete")); }
    bool hasTargets() const;
    bool textOnly() const { return m_elements.size() == 1 && hasText(); }
    // Columns of the laid-out elements across the row's content width (in
    // pixels, at `lu` pixels per layout unit), as left edge and width of
    // each: the icons and a date that is not full width take their sizes, a
    // half-width input half the row, the gaps between them the row's gap,
    // and the elements that fill share the rest (one fills it alone, as the
    // catalogue's rows have it).
    Q_INVOKABLE QList<double> columns(double widthPx, double lu) const;
    // The text's column of the same layout (0 without a text).
    Q_INVOKABLE double textLeft(double widthPx, double lu) const;
    Q_INVOKABLE double textWidth(double widthPx, double lu) const;
    // Where an element is in that layout (-1 when the row does not lay it out).
    Q_INVOKABLE int columnOf(const QString &kind) const { return int(laidOutElements().indexOf(kind)); }

    // ---- what the build step decided --------------------------------------
    QString zeile() const;
    QString rowKey() const { return m_rowKey; }
    QString valueKey() const { return m_valueKey; }
    QStringList elements() const { return m_elements; }
    bool has(const QString &element) const { return m_elements.contains(element); }
    bool isLinkRow() const { return m_linkRow; }
    bool isCheckboxRow() const { return m_checkboxRow; }

    double paddingLeft() const { return m_paddingLeft; }
    double paddingRight() const { return m_paddingRight; }
    double paddingTop() const { return m_paddingTop; }
    double paddingBottom() const { return m_paddingBottom; }
    double gap() const { return kGap; }
    QString rowTap() const { return m_rowTap; }

    QString bulletIcon() const { return m_bulletIcon; }
    double bulletSize() const { return m_bulletSize; }

    bool hasCheckbox() const { return m_checkboxRow; }
    bool checked() const { return m_checked; }
    QString checkboxIcon() const;
    double checkboxSize() const { return m_checkboxSize; }
    bool checkboxTapOnly() const { return m_checkboxTapOnly; }

    double linkIconSize() const { return m_linkIconSize; }

    QString labelText() const { return m_labelText; }
    QString labelStyle() const { return m_labelStyle; }
    double labelPaddingLeft() const { return m_labelPaddingLeft; }
    double labelPaddingRight() const { return kLabelPaddingRight; }
    bool underlined() const { return m_underlined; }
    QString labelColor() const { return m_labelColor; }

    QString inputKind() const { return m_inputKind; }
    double inputHeight() const { return m_inputHeight; }
    bool inputHalfWidth() const { return m_inputHalfWidth; }
    QString inputPrompt() const { return m_inputPrompt; }
    QString inputText() const { return m_inputText; }
    // An input holds at most this many characters: the note field lays
    // them out well within a frame. A longer stored text is shown cut and
    // stays whole in the store until the user edits it.
    static constexpr int kMaxEingabeLaenge = 20000;
    static QString kuerzeEingabe(const QString &text);
    int inputMaxLength() const { return kMaxEingabeLaenge; }
    bool inputAtLimit() const { return m_inputAtLimit; }
    QString inputLimitText() const { return texts::NotizZuLang; }

    QDate date() const { return m_date; }
    int dateDay() const { return m_date.day(); }
    int dateMonth() const { return m_date.month(); }
    int dateYear() const { return m_date.year(); }
    double dateHeight() const { return m_dateHeight; }
    bool dateFullWidth() const { return m_dateFullWidth; }
    int dateFirstYear() const { return m_dateFirstYear; }
    int dateLastYear() const { return m_dateLastYear; }

    QString headingText() const { return m_headingText; }
    QString headingStyle() const { return m_headingStyle; }
    double headingPaddingLeft() const { return kLabelPaddingLeft; }
    double headingPaddingTop() const { return m_headingPaddingTop; }
    QString headingColor() const { return m_headingColor; }

    QString pictureSource() const { return m_pictureSource; }
    QString pictureUrl() const;
    double pictureAspect() const { return m_pictureAspect; }
    double pictureHeight() const { return m_pictureHeight; }

    QString buttonText() const { return m_buttonText; }
    double buttonHeight() const { return m_buttonHeight; }

    QStringList choiceTitles() const;
    int choiceIndex() const { return m_choiceIndex; }
    double choiceHeight() const { return m_choiceHeight; }

    bool deleteActive() const { return m_deleteActive; }
    QString deleteIcon() const;
    double deleteSize() const { return m_deleteSize; }

    // The colour of an InhaltFarbe code, "" for any other code.
    static QString farbe(const QString &code);
    // The item a choice list selects: the one whose ID is the stored choice,
    // else the preset (Zusatz_Inhalt); for the language list the language in
    // force in any case. The last of equal IDs wins; -1 when none matches.
    static int waehleEintrag(const RecordList &items, const QString &listName, const QString &stored,
                             const QString &preset, const QString &sprache);
    // Height of a choice list's container: 150 × NavigationButtonScale, and
    // 70 more for a list of more than 10 items.
    static double auswahlHoehe(int itemCount, double navigationButtonScale);

signals:
    void timerChanged();
    void rowChanged();
    void checkedChanged();
    void dateValueChanged();
    void choiceIndexChanged();
    void inputAtLimitChanged();
    void storedTextChanged();
    void inputTextChanged();
    void pictureChanged();

private:
    void build();
    void buildBullet();
    void buildCheckbox();
    void buildText();
    void buildInput();
    void buildDate();
    void buildHeading();
    void buildPicture();
    void buildButton();
    void buildChoice();
    void buildDelete();
    void applyIndentation();
    void applySpacing();
    void applyColour();
    double metric(const char *field) const;
    bool telefon() const;
    bool dynamisch() const;
    QString field(const QString &name) const;
    bool isSet(const QString &name) const;
    void runFunction(const Record &value);
    // Follows a change of the stored value under `key`.
    void followStored(const QString &key);
    void readTick();
    void readStoredLabel();
    void readInputText();
    bool readStoredDate();
    void readChoice();
    void readPicture();
    QString inputKey() const;

    Record m_row;
    RowHost &m_host;
    Record m_design;
    QString m_rowKey;
    QString m_valueKey;
    QStringList m_followed;
    QStringList m_elements;
    bool m_linkRow = false;
    bool m_checkboxRow = false;

    double m_paddingLeft = kStartPaddingLeft;
    double m_paddingRight = kStartPaddingRight;
    double m_paddingTop = kStartPaddingTop;
    double m_paddingBottom = kStartPaddingBottom;
    QString m_rowTap = QStringLiteral("none");

    QString m_bulletIcon;
    double m_bulletSize = 0;

    bool m_checked = false;
    double m_checkboxSize = 0;
    bool m_checkboxTapOnly = false;
    double m_linkIconSize = 0;

    QString m_labelText;
    QString m_labelStyle;
    double m_labelPaddingLeft = kLabelPaddingLeft;
    bool m_underlined = false;
    QString m_labelColor;

    QString m_inputKind;
    double m_inputHeight = 0;
    bool m_inputHalfWidth = false;
    QString m_inputPrompt;
    QString m_inputText;
    bool m_inputAtLimit = false;

    QDate m_date;
    double m_dateHeight = 0;
    bool m_dateFullWidth = false;
    int m_dateFirstYear = 0;
    int m_dateLastYear = 0;

    QString m_headingText;
    QString m_headingStyle;
    double m_headingPaddingTop = -1;
    QString m_headingColor;

    QString m_pictureSource;
    double m_pictureAspect = 0;
    double m_pictureHeight = 0;

    QString m_buttonText;
    double m_buttonHeight = 0;

    RecordList m_choiceItems;
    int m_choiceIndex = -1;
    double m_choiceHeight = 0;

    bool m_deleteActive = false;
    double m_deleteSize = 0;

    QString m_quelle;
    WaitingTimerRow *m_timer = nullptr;
    PlanRow *m_plan = nullptr;
};

}  // namespace blinkwerk
