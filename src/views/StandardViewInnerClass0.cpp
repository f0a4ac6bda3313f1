#include "StandardViewInnerClass0.h"
#include "Pictures.h"

#include "Content/BewertungsHandler.h"
#include "Content/Fields.h"
#include "Content/MetadatenHandler.h"
#include "Content/ShoppingListEdits.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace blinkwerk {

using fields::ViewID;

namespace {
const QString kEins = QStringLiteral("1");
const QString kNull = QStringLiteral("0");
const QString kX = QStringLiteral("x");

bool oneOf(const QString &value, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (value == QLatin1String(c))
            return true;
    return false;
}

// A stored value as a calendar day; invalid when it is no date.
QDate storedDay(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QDate:
        return value.toDate();
    default:
        return {};
    }
}

QDate today()
{
    return QDateTime::fromMSecsSinceEpoch(platform::clock().nowMs()).date();
}
}  // namespace

StandardViewInnerClass0::StandardViewInnerClass0(const Record &row, RowHost &host, QObject *parent)
    : QObject(parent), m_row(row), m_host(host)
{
    build();
    if (dynamisch() && isSet(fields::ViewIDUrsprung)) {
        const QString origin = field(fields::ViewIDUrsprung);
        m_quelle = rec::text(ViewHandler::gibKopf(origin, m_host.store()), fields::ViewTitel);
        if (m_quelle.isEmpty())
            m_quelle = origin;  // a tip the catalogue no longer holds: its ID
    }
}

void StandardViewInnerClass0::oeffneQuelle()
{
    if (m_quelle.isEmpty())
        return;
    const QString origin = field(fields::ViewIDUrsprung);
    KeyValueStore &store = m_host.store();
    if (MetadatenHandler::pruefeIstViewIDBewertungsrelevant(origin, store) && !BewertungsHandler::istAppBewertet(store))
        return;
    m_host.stack().pushScreen(ScreenKind::Content, Record{{fields::ViewID, origin}, {fields::ZurueckButton, kX}});
}

void StandardViewInnerClass0::setPlan(PlanRow *plan)
{
    delete m_plan;
    m_plan = plan;
    if (m_plan)
        m_plan->setParent(this);
}

void StandardViewInnerClass0::setWaitingTimer(WaitingTimerRow *timer)
{
    delete m_timer;
    m_timer = timer;
    if (m_timer) {
        m_timer->setParent(this);
        connect(m_timer, &WaitingTimerRow::changed, this, &StandardViewInnerClass0::timerChanged);
    }
    emit timerChanged();
}

void StandardViewInnerClass0::tapTimer()
{
    if (m_timer)
        m_timer->tap();
}

void StandardViewInnerClass0::setRecord(const Record &row)
{
    m_row = row;
    hGruppe_updateCompleteHandler();
    emit rowChanged();
}

// ---- helpers -----------------------------------------------------------------

QString StandardViewInnerClass0::field(const QString &name) const { return rec::text(m_row, name); }
bool StandardViewInnerClass0::isSet(const QString &name) const { return rec::isSet(m_row, name); }
QString StandardViewInnerClass0::zeile() const { return rec::text(m_row, fields::Zeile); }

double StandardViewInnerClass0::metric(const char *name) const
{
    return m_design.value(QLatin1String(name)).toDouble();
}

bool StandardViewInnerClass0::telefon() const
{
    return rec::text(m_design, keys::GeraeteKlasse) == QLatin1String("telefon");
}

bool StandardViewInnerClass0::dynamisch() const
{
    return rec::isX(m_host.viewKopf(), fields::Dynamisch);
}

QString StandardViewInnerClass0::gibGespeichertenText(const QString &key) const
{
    return ToolKit::gibGespeichertenText(key, m_host.store());
}

void StandardViewInnerClass0::speicherText(const QString &key, const QString &text)
{
    ToolKit::speicherText(key, text, m_host.store());
}

QString StandardViewInnerClass0::farbe(const QString &code)
{
    if (code == QLatin1String("y"))
        return QStringLiteral("#FFAB00");
    if (code == QLatin1String("g"))
        return QStringLiteral("#00b050");
    if (code == QLatin1String("r"))
        return QStringLiteral("#ec0000");
    if (code == QLatin1String("b"))
        return QStringLiteral("#0678E4");
    if (code == QLatin1String("o"))
        return QStringLiteral("#F44E1B");
    return {};
}

// ---- build step ----------------------------------------------------------------

void StandardViewInnerClass0::build()
{
    if (zeile() == QLatin1String("02"))
        m_host.restorePosition();

    m_design = m_host.designHandler().gibDesign(m_host.store());
    m_rowKey = rec::text(m_row, ViewID) + zeile();
    m_valueKey = isSet(fields::AuswahlDaten) ? field(fields::AuswahlDaten) : m_rowKey;
    m_linkRow = field(fields::TypExtLink) == kX || oneOf(field(fields::TypIntLink), {"x", "g"}) ||
                field(fields::TypAppLink) == kX;
    m_checkboxRow = oneOf(field(fields::TypCB), {"x", "0", "1"});

    buildBullet();
    buildCheckbox();
    buildText();
    buildInput();
    buildDate();
    buildHeading();
    buildPicture();
    buildButton();
    buildChoice();
    buildDelete();
    applyIndentation();
    applySpacing();
    applyColour();

    // The keys of the values the row shows; the row follows them for its
    // whole life (the connection ends with the renderer).
    if (m_checkboxRow)
        m_followed << m_valueKey;
    if (has(QStringLiteral("input")))
        m_followed << inputKey();
    if (isSet(fields::AuswahlDaten) && (has(QStringLiteral("date")) || has(QStringLiteral("choice")) ||
                                   has(QStringLiteral("picture")) || (has(QStringLiteral("text")) && !m_checkboxRow)))
        m_followed << field(fields::AuswahlDaten);
    if (has(QStringLiteral("choice")) && field(fields::AuswahlDaten) == fields::AppSprachen)
        m_followed << keys::ManuelleSprache << keys::SystemSprache;
    m_followed.removeDuplicates();
    if (!m_followed.isEmpty())
        connect(&m_host.store().notifier(), &StoreNotifier::valueChanged, this, [this](const QString &key) {
            if (m_followed.contains(key))
                followStored(key);
        });
}

void StandardViewInnerClass0::followStored(const QString &key)
{
    if (m_checkboxRow && key == m_valueKey)
        readTick();
    if (has(QStringLiteral("input")) && key == inputKey())
        readInputText();
    if (!isSet(fields::AuswahlDaten))
        return;
    const bool ownKey = key == field(fields::AuswahlDaten);
    if (ownKey && has(QStringLiteral("text")) && !m_checkboxRow)
        readStoredLabel();
    if (ownKey && has(QStringLiteral("date")) && readStoredDate())
        emit dateValueChanged();
    if (ownKey && has(QStringLiteral("picture")))
        readPicture();
    if (has(QStringLiteral("choice")))
        readChoice();
}

void StandardViewInnerClass0::readTick()
{
    const QString stored = gibGespeichertenText(m_valueKey);
    if (stored != kEins && stored != kNull)
        return;  // no tick stored (yet): the box stays as it is
    const bool checked = stored == kEins;
    if (checked == m_checked)
        return;
    m_checked = checked;
    emit checkedChanged();
}

void StandardViewInnerClass0::readStoredLabel()
{
    const QString text = gibGespeichertenText(field(fields::AuswahlDaten));  // "" when nothing is stored
    if (text == m_labelText)
        return;
    m_labelText = text;
    emit storedTextChanged();
}

QString StandardViewInnerClass0::inputKey() const
{
    // With Auswahl_Daten only its stored text counts; the row key is not tried.
    return isSet(fields::AuswahlDaten) ? field(fields::AuswahlDaten) : m_rowKey;
}

void StandardViewInnerClass0::readInputText()
{
    // A note longer than the field holds is shown cut; the store keeps it
    // whole until the user edits it.
    const QString stored = gibGespeichertenText(inputKey());
    const bool atLimit = stored.size() >= kMaxEingabeLaenge;
    if (atLimit != m_inputAtLimit) {
        m_inputAtLimit = atLimit;
        emit inputAtLimitChanged();
    }
    const QString text = kuerzeEingabe(stored);
    if (text == m_inputText)
        return;
    m_inputText = text;
    emit inputTextChanged();
}

bool StandardViewInnerClass0::readStoredDate()
{
    const QDate stored = storedDay(m_host.store().read(field(fields::AuswahlDaten)));
    if (!stored.isValid() || stored == m_date)
        return false;
    m_date = stored;
    return true;
}

void StandardViewInnerClass0::readChoice()
{
    const QString listName = field(fields::AuswahlDaten);
    const QString stored = listName.isEmpty() ? QString() : gibGespeichertenText(listName);
    const int index = waehleEintrag(m_choiceItems, listName, stored, field(fields::ZusatzInhalt),
                                    MetadatenHandler::gibEingestellteSprachID(m_host.store()));
    if (index == m_choiceIndex)
        return;
    m_choiceIndex = index;
    emit choiceIndexChanged();
}

QString StandardViewInnerClass0::pictureUrl() const { return PictureDecoder::providerUrl(m_pictureSource); }

void StandardViewInnerClass0::readPicture()
{
    const QString name = isSet(fields::AuswahlDaten) ? gibGespeichertenText(field(fields::AuswahlDaten)) : field(fields::Inhalt);
    QString source;
    double aspect = 0;
    if (!name.isEmpty()) {
        source = MetadatenHandler::bildURL(name);
        const QSize natural = MetadatenHandler::bildGroesse(name);
        if (!source.isEmpty() && natural.width() > 0 && natural.height() > 0)
            aspect = double(natural.height()) / natural.width();
        else
            source.clear();
    }
    if (source == m_pictureSource && aspect == m_pictureAspect)
        return;
    m_pictureSource = source;
    m_pictureAspect = aspect;
    m_pictureHeight = m_pictureAspect * m_host.screenWidth();
    emit pictureChanged();
}

void StandardViewInnerClass0::buildBullet()
{
    const QString cb = field(fields::TypCB);
    if (!oneOf(cb, {"b", "k"}))
        return;
    const bool klein = cb == QLatin1String("k");
    m_bulletIcon = klein ? QStringLiteral("Icon_Bullet_klein") : QStringLiteral("Icon_Bullet");
    const double scale = metric("checkboxScale") * (telefon() ? 1.0 : 0.8);
    m_bulletSize = (klein ? kBulletKleinSize : kBulletSize) * scale;
    m_paddingLeft = 15;
    m_elements << QStringLiteral("bullet");
}

void StandardViewInnerClass0::buildCheckbox()
{
    if (!m_checkboxRow)
        return;
    const QString stored = gibGespeichertenText(m_valueKey);
    if (stored == kEins) {
        m_checked = true;
    } else if (stored == kNull) {
        m_checked = false;
    } else {
        // No stored state: a default is stored once, so later builds read it.
        const QString cb = field(fields::TypCB);
        if (cb == kEins) {
            m_checked = true;
            speicherText(m_valueKey, kEins);
        } else if (cb == kNull) {
            speicherText(m_valueKey, kNull);
        }
    }
    m_checkboxSize = kCheckboxSize * metric("checkboxScale");
    m_paddingLeft = 15;
    m_paddingTop = 10;
    m_elements << QStringLiteral("checkbox");
    if (m_linkRow || dynamisch())
        m_checkboxTapOnly = true;
    else
        m_rowTap = QStringLiteral("checkbox");
}

void StandardViewInnerClass0::buildText()
{
    if (field(fields::TypText) != kX)
        return;
    m_labelStyle = QStringLiteral("Inhalt_Label_Text");
    if (isSet(fields::AuswahlDaten) && !m_checkboxRow)
        readStoredLabel();
    else
        m_labelText = field(fields::Inhalt);
    if (m_checkboxRow)
        m_labelPaddingLeft = 0;
    if (m_linkRow) {
        m_labelStyle = QStringLiteral("Inhalt_Label_TextLink");
        if (m_checkboxRow) {
            m_underlined = true;
        } else {
            m_labelPaddingLeft = 5;
            m_rowTap = QStringLiteral("link");
            m_linkIconSize = kLinkIconSize * metric("checkboxScale");
            m_paddingLeft = 15;
            m_elements << QStringLiteral("linkIcon");
        }
    }
    m_elements << QStringLiteral("text");
}

void StandardViewInnerClass0::buildInput()
{
    const QString kind = field(fields::TypEingabe);
    if (!oneOf(kind, {"x", "1", "2", "3"}))
        return;
    const double zeilenHoehe = metric("ZeilenHoehe");
    if (kind == QLatin1String("2") || kind == QLatin1String("3")) {
        m_inputKind = QStringLiteral("area");
        m_inputHeight = (kind == QLatin1String("2") ? 4 : 6) * zeilenHoehe;
    } else {
        m_inputKind = QStringLiteral("line");
        m_inputHeight = 2 * zeilenHoehe;
        m_inputHalfWidth = rec::text(m_design, keys::GeraeteKlasse) == QLatin1String("tablet");
    }
    m_inputPrompt = field(fields::Inhalt);
    const QString stored = gibGespeichertenText(inputKey());
    m_inputText = kuerzeEingabe(stored);
    m_inputAtLimit = stored.size() >= kMaxEingabeLaenge;
    m_paddingLeft = 15;
    m_paddingRight = 15;
    m_elements << QStringLiteral("input");
}

void StandardViewInnerClass0::buildDate()
{
    if (!oneOf(field(fields::TypDatum), {"d", "x"}))
        return;
    m_dateHeight = 150 * metric("NavigationButtonScale");
    m_dateFullWidth = telefon();
    m_paddingLeft = 12;
    m_paddingRight = 12;
    const QDate now = today();
    const QDate stored = isSet(fields::AuswahlDaten) ? storedDay(m_host.store().read(field(fields::AuswahlDaten))) : QDate();
    if (stored.isValid()) {
        m_date = stored;
    } else {
        m_date = now;
        // The current date is kept without a save of its own. A value that is
        // there but no date belongs to someone else and stays.
        if (isSet(fields::AuswahlDaten) && !m_host.store().contains(field(fields::AuswahlDaten)))
            m_host.store().set(field(fields::AuswahlDaten), QDateTime::fromMSecsSinceEpoch(platform::clock().nowMs()));
    }
    m_dateFirstYear = std::min(m_date.year(), now.year()) - 10;
    m_dateLastYear = std::max(m_date.year(), now.year()) + 10;
    m_elements << QStringLiteral("date");
}

void StandardViewInnerClass0::buildHeading()
{
    const QString kind = field(fields::TypLabel);
    if (!oneOf(kind, {"x", "1", "2"}))
        return;
    m_headingText = field(fields::Inhalt);
    m_headingStyle = kind == QLatin1String("2") ? QStringLiteral("Inhalt_Label_2") : QStringLiteral("Inhalt_Label");
    if (zeile() == QLatin1String("01"))
        m_headingPaddingTop = 15;
    m_elements << QStringLiteral("heading");
}

void StandardViewInnerClass0::buildPicture()
{
    if (field(fields::TypBild) != kX)
        return;
    readPicture();
    m_elements << QStringLiteral("picture");
    m_pictureHeight = m_pictureAspect * m_host.screenWidth();
}

void StandardViewInnerClass0::buildButton()
{
    if (field(fields::TypButton) != kX)
        return;
    m_buttonText = field(fields::Inhalt);
    m_buttonHeight = metric("ButtonHeight");
    m_paddingLeft = 15;
    m_paddingRight = 15;
    m_elements << QStringLiteral("button");
}

void StandardViewInnerClass0::buildChoice()
{
    if (field(fields::TypAuswahl) != kX)
        return;
    const QString listName = field(fields::AuswahlDaten);
    KeyValueStore &store = m_host.store();
    m_choiceItems = listName.isEmpty() ? RecordList() : MetadatenHandler::gibListe(listName, store);

    const QString stored = listName.isEmpty() ? QString() : gibGespeichertenText(listName);
    m_choiceIndex = waehleEintrag(m_choiceItems, listName, stored, field(fields::ZusatzInhalt),
                                  MetadatenHandler::gibEingestellteSprachID(store));
    m_choiceHeight = auswahlHoehe(int(m_choiceItems.size()), metric("NavigationButtonScale"));
    m_paddingLeft = 12;
    m_paddingRight = 12;
    m_elements << QStringLiteral("choice");
    if (m_choiceIndex >= 0)
        speicherText(listName, rec::text(m_choiceItems[m_choiceIndex], fields::ID));
}

int StandardViewInnerClass0::waehleEintrag(const RecordList &items, const QString &listName, const QString &stored,
                                           const QString &preset, const QString &sprache)
{
    const QString wanted = listName == fields::AppSprachen ? sprache : stored.isEmpty() ? preset : stored;
    int index = -1;
    for (int i = 0; i < items.size(); ++i)
        if (rec::has(items[i], fields::ID) && rec::text(items[i], fields::ID) == wanted)
            index = i;
    return index;
}

double StandardViewInnerClass0::auswahlHoehe(int itemCount, double navigationButtonScale)
{
    return 150 * navigationButtonScale + (itemCount > 10 ? 70 : 0);
}

void StandardViewInnerClass0::buildDelete()
{
    if (!dynamisch())
        return;
    m_deleteSize = kDeleteSize * metric("checkboxScale");
    m_paddingRight = 15;
    m_elements << QStringLiteral("delete");
    hGruppe_updateCompleteHandler();
}

void StandardViewInnerClass0::applyIndentation()
{
    const QString code = field(fields::TypEinruecken);
    if (code == QLatin1String("1"))
        m_paddingLeft += metric("checkboxPaddingLeftOne");
    else if (code == QLatin1String("1+"))
        m_paddingLeft += metric("checkboxPaddingLeftOne") + 20;
    else if (code == QLatin1String("2"))
        m_paddingLeft += metric("checkboxPaddingLeftTwo");
    else if (code == QLatin1String("2+"))
        m_paddingLeft += metric("checkboxPaddingLeftTwo") + 20;
}

void StandardViewInnerClass0::applySpacing()
{
    if (!isSet(fields::TypFreilassen))
        return;
    const QString value = field(fields::TypFreilassen);
    if (value == kNull) {
        m_paddingTop = 0;
        if (has(QStringLiteral("heading")))
            m_headingPaddingTop = 0;
        return;
    }
    bool ok = false;
    const int lines = value.toInt(&ok);
    if (ok && lines > 0)  // anything but a whole number of lines adds nothing
        m_paddingTop += lines * metric("ZeilenHoehe");
}

void StandardViewInnerClass0::applyColour()
{
    const QString colour = farbe(field(fields::InhaltFarbe));
    if (colour.isEmpty())
        return;
    if (has(QStringLiteral("heading")))
        m_headingColor = colour;
    else if (has(QStringLiteral("text")))
        m_labelColor = colour;
}

// ---- taps ------------------------------------------------------------------------

void StandardViewInnerClass0::tapRow()
{
    if (m_rowTap == QLatin1String("checkbox"))
        checkbox_EventHandler();
    else if (m_rowTap == QLatin1String("link"))
        link_eventHandler();
}

void StandardViewInnerClass0::tapCheckbox()
{
    // In whole-row mode the box is part of the row.
    if (m_checkboxTapOnly)
        checkbox_EventHandler();
    else
        tapRow();
}

void StandardViewInnerClass0::tapLabel()
{
    if (m_underlined)
        link_eventHandler();
    else
        tapRow();
}

void StandardViewInnerClass0::tapButton()
{
    if (has(QStringLiteral("button")))
        link_eventHandler();
}

void StandardViewInnerClass0::link_eventHandler()
{
    const QString target = field(fields::ZusatzInhalt);
    if (field(fields::TypExtLink) == kX && !target.isEmpty())
        platform::urls().openUrl(target);

    const QString intern = field(fields::TypIntLink);
    if (oneOf(intern, {"x", "g"}) && !target.isEmpty()) {
        Record navigation{{fields::ZurueckButton, kX}};
        if (intern == kX) {
            KeyValueStore &store = m_host.store();
            const bool locked = MetadatenHandler::pruefeIstViewIDBewertungsrelevant(target, store) &&
                                !BewertungsHandler::istAppBewertet(store);
            if (!locked) {
                navigation.insert(ViewID, target);
                m_host.stack().pushScreen(ScreenKind::Content, navigation);
            }
        } else {
            navigation.insert(fields::ViewGruppeID, target);
            m_host.stack().pushScreen(ScreenKind::GroupList, navigation);
        }
    }

    if (field(fields::TypAppLink) == kX) {
        const QString url = rec::text(ToolKit::gibAppURL(target, platform::device().manufacturer()),
                                      QStringLiteral("appURL"));
        if (!url.isEmpty())
            platform::urls().openUrl(url);
    }

    if (!isSet(fields::TypFunktion))
        return;
    const QString code = field(fields::TypFunktion);
    if (code == QLatin1String("disclaimerAngenommen")) {
        speicherText(keys::StartNummer, kEins);
        m_host.stack().popScreen();
    } else if (code == QLatin1String("popToFirstView")) {
        m_host.stack().popToFirstScreen();
    } else if (code == QLatin1String("appBewerten")) {
        appBewerten(MetadatenHandler::bewertungsDank);
    } else {
        MetadatenHandler::fuhreFunktionAus(code, m_row, m_host.store());
    }
}

void StandardViewInnerClass0::appBewerten(const QString &bewertungsDank)
{
    // Rated only when a store page could be opened.
    BewertungsHandler::bewerteApp(m_host.store(), platform::device().manufacturer());
    if (bewertungsDank == kX)
        m_host.stack().pushScreen(ScreenKind::Content, Record{{ViewID, fields::BewertungsDank},
                                                              {fields::ZurueckButton, QString()}});
    else
        m_host.stack().popScreen();
}

void StandardViewInnerClass0::runFunction(const Record &value)
{
    if (isSet(fields::TypFunktion))
        MetadatenHandler::fuhreFunktionAus(field(fields::TypFunktion), value, m_host.store());
}

void StandardViewInnerClass0::checkbox_EventHandler()
{
    if (!m_checkboxRow)
        return;
    // The tick and what its function stores (the shopping list) are one
    // transaction.
    KeyValueStore::Batch oneTransaction(m_host.store());
    // From the tick shown, which follows the stored one.
    const bool status = !m_checked;
    speicherText(m_valueKey, status ? kEins : kNull);
    if (m_checked != status) {
        m_checked = status;
        emit checkedChanged();
    }
    if (isSet(fields::TypFunktion)) {
        m_row.insert(fields::CbStatus, status);
        runFunction(m_row);
    }
}

void StandardViewInnerClass0::minus_EventHandler()
{
    if (!has(QStringLiteral("delete")) || m_row.isEmpty())
        return;
    const QVariant status = m_row.value(fields::LoeschIconStatus);
    if (status.typeId() != QMetaType::Bool || !status.toBool())
        return;
    KeyValueStore &store = m_host.store();
    {
        // The shopping list and the untick of the source row: one transaction.
        KeyValueStore::Batch oneTransaction(store);
        if (ShoppingListEdits *edits = m_host.shoppingListEdits()) {
            // The same delete, kept for a few seconds so it can be undone.
            edits->remove(m_row);
        } else {
            ViewHandler::loesche_Zeile_Aus_View(m_row, fields::Merkliste, store);
            if (isSet(fields::ViewIDUrsprung))
                speicherText(field(fields::ViewIDUrsprung) + zeile(), kNull);
        }
    }
    // The screen may discard this renderer with its row: nothing after this.
    RowHost &host = m_host;
    const int index = host.indexOfRow(this);
    if (index >= 0)
        host.removeRow(index);
}

void StandardViewInnerClass0::textInput_inputComplete(const QString &text)
{
    if (!has(QStringLiteral("input")))
        return;
    const QString key = inputKey();
    const bool somethingStored = (isSet(fields::AuswahlDaten) && !gibGespeichertenText(field(fields::AuswahlDaten)).isEmpty()) ||
                                 !gibGespeichertenText(m_rowKey).isEmpty();
    const bool atLimit = text.size() >= kMaxEingabeLaenge;
    if (!text.isEmpty() || somethingStored)
        speicherText(key, kuerzeEingabe(text));
    if (atLimit != m_inputAtLimit) {
        m_inputAtLimit = atLimit;
        emit inputAtLimitChanged();
    }
}


QString StandardViewInnerClass0::kuerzeEingabe(const QString &text)
{
    if (text.size() <= kMaxEingabeLaenge)
        return text;
    qsizetype n = kMaxEingabeLaenge;
    if (text.at(n - 1).isHighSurrogate())
        --n;  // never half a character
    return text.left(n);
}

void StandardViewInnerClass0::spinnerList_indexChangeHandler(int index)
{
    if (index < 0 || index >= m_choiceItems.size())
        return;
    const Record item = m_choiceItems.at(index);
    speicherText(field(fields::AuswahlDaten), rec::text(item, fields::ID));
    if (m_choiceIndex != index) {
        m_choiceIndex = index;
        emit choiceIndexChanged();
    }
    runFunction(item);
}

void StandardViewInnerClass0::dateChanged(int year, int month, int day)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const QDate chosen(year, month, std::clamp(day, 1, first.daysInMonth()));
    dataInput_indexChangeHandler(QDateTime(chosen, QTime(12, 0)));
}

void StandardViewInnerClass0::dataInput_indexChangeHandler(const QDateTime &value)
{
    if (!has(QStringLiteral("date")) || !value.isValid())
        return;
    if (isSet(fields::AuswahlDaten))
        m_host.store().set(field(fields::AuswahlDaten), value);  // saved with the store's next save
    if (m_date != value.date()) {
        m_date = value.date();
        emit dateValueChanged();
    }
    runFunction(Record{{fields::Datum, value}});
}

double StandardViewInnerClass0::bild_updateCompleteHandler(double currentWidth) const
{
    return currentWidth > 0 ? m_pictureAspect * currentWidth : 0;
}

void StandardViewInnerClass0::hGruppe_updateCompleteHandler()
{
    if (!dynamisch())
        return;
    const QVariant status = m_row.value(fields::LoeschIconStatus);
    m_deleteActive = status.typeId() == QMetaType::Bool && status.toBool();
}

// ---- derived ---------------------------------------------------------------------

QString StandardViewInnerClass0::checkboxIcon() const
{
    return m_checked ? QStringLiteral("Icon_CB_1") : QStringLiteral("Icon_CB_0");
}

QString StandardViewInnerClass0::deleteIcon() const
{
    return m_deleteActive ? QStringLiteral("Icon_Minus") : QStringLiteral("Icon_Minus_W");
}

// ---- layout -----------------------------------------------------------------

QStringList StandardViewInnerClass0::leadingElements() const
{
    QStringList out;
    for (const char *kind : {"bullet", "checkbox", "linkIcon"})
        if (has(QLatin1String(kind)))
            out << QLatin1String(kind);
    return out;
}

QStringList StandardViewInnerClass0::trailingElements() const
{
    QStringList out;
    for (const char *kind : {"input", "date", "heading"})
        if (has(QLatin1String(kind)))
            out << QLatin1String(kind);
    if (has(QStringLiteral("picture")) && !m_pictureSource.isEmpty())
        out << QStringLiteral("picture");
    if (has(QStringLiteral("button")))
        out << QStringLiteral("button");
    const bool choice = has(QStringLiteral("choice")) && !m_choiceItems.isEmpty();
    if (choice)
        out << QStringLiteral("choice");
    if (has(QStringLiteral("delete"))) {
        // Without an element that takes the rest of the row, a spacer keeps
        // the delete icon at the right end.
        const bool fills = hasText() || has(QStringLiteral("heading")) || has(QStringLiteral("picture")) ||
                           has(QStringLiteral("button")) || choice || (has(QStringLiteral("input")) && !m_inputHalfWidth) ||
                           (has(QStringLiteral("date")) && m_dateFullWidth);
        if (!fills)
            out << QStringLiteral("spacer");
        out << QStringLiteral("delete");
    }
    return out;
}

QStringList StandardViewInnerClass0::laidOutElements() const
{
    QStringList out = leadingElements();
    if (hasText())
        out << QStringLiteral("text");
    return out + trailingElements();
}

bool StandardViewInnerClass0::hasIcons() const
{
    return has(QStringLiteral("bullet")) || m_checkboxRow || has(QStringLiteral("linkIcon")) || has(QStringLiteral("delete"));
}

bool StandardViewInnerClass0::hasTargets() const
{
    return m_rowTap != QLatin1String("none") || m_checkboxRow || has(QStringLiteral("delete")) ||
           has(QStringLiteral("button")) || m_underlined;
}

QList<double> StandardViewInnerClass0::columns(double widthPx, double lu) const
{
    const QStringList kinds = laidOutElements();
    // Width of each element in pixels; -1 where it fills.
    QList<double> widths;
    int fills = 0;
    for (const QString &kind : kinds) {
        double w = -1;
        if (kind == QLatin1String("bullet"))
            w = m_bulletSize * lu;
        else if (kind == QLatin1String("checkbox"))
            w = m_checkboxSize * lu;
        else if (kind == QLatin1String("linkIcon"))
            w = m_linkIconSize * lu;
        else if (kind == QLatin1String("delete"))
            w = m_deleteSize * lu;
        else if (kind == QLatin1String("input") && m_inputHalfWidth)
            w = widthPx / 2;
        else if (kind == QLatin1String("date") && !m_dateFullWidth)
            w = 560 * lu;
        widths << w;
        if (w < 0)
            ++fills;
    }
    // As Qt Quick's row layouts do it: sizes given as fixed count in whole
    // pixels (rounded up) towards the columns, though the element keeps its
    // own size; the left edges and the right edges of the elements that
    // fill are rounded to whole pixels.
    const double gap = kGap * lu;
    double taken = 0;
    for (double w : widths)
        if (w >= 0)
            taken += std::ceil(w);
    const double rest = widthPx - taken - gap * double(std::max<qsizetype>(0, kinds.size() - 1));
    const double fill = fills > 0 ? std::max(0.0, rest / fills) : 0;
    QList<double> out;
    out.reserve(2 * kinds.size());
    double x = 0;
    for (double w : widths) {
        const double left = std::round(x);
        if (w < 0) {
            out << left << std::round(x + fill) - left;
            x += fill + gap;
        } else {
            out << left << w;
            x += std::ceil(w) + gap;
        }
    }
    return out;
}

double StandardViewInnerClass0::textLeft(double widthPx, double lu) const
{
    const qsizetype i = leadingElements().size();
    return hasText() ? columns(widthPx, lu).value(2 * i) : 0;
}

double StandardViewInnerClass0::textWidth(double widthPx, double lu) const
{
    const qsizetype i = leadingElements().size();
    return hasText() ? columns(widthPx, lu).value(2 * i + 1) : 0;
}

QStringList StandardViewInnerClass0::choiceTitles() const
{
    QStringList titles;
    for (const Record &item : m_choiceItems)
        titles << rec::text(item, fields::Titel);
    return titles;
}

}  // namespace blinkwerk
