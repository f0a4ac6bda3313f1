#include "StandardView.h"

#include "Pictures.h"

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ShareText.h"
#include "Content/WaitingTime.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "App_Template.h"
#include "TabStack.h"
#include "Texts.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace blinkwerk {

using namespace fields;

namespace {
// The rows at the top whose pictures are decoded as soon as the rows are
// known: the edge row, the picture and the title of a tip.
constexpr qsizetype kRowsWithEarlyPicture = 3;
const QString kImpressum = fields::Impressum;
const QString kFavoriten = fields::Favoriten;
}  // namespace

StandardView::StandardView(QObject *parent) : Screen(parent)
{
    // The start page's plan section is there as soon as the screen knows
    // what it shows, before its page lays out its list.
    connect(this, &Screen::contextChanged, this, &StandardView::machePlanAbschnitt);
    connect(this, &Screen::navigationRecordChanged, this, &StandardView::machePlanAbschnitt);
}

void StandardView::machePlanAbschnitt()
{
    DeviceFeatures *f = features();
    if (m_planSection || !f || rec::text(navigationRecord(), ViewID) != QLatin1String("Startseite"))
        return;
    m_planSection = new PlanSection(
        f->plan(), [this](const Record &record) { stack().pushScreen(ScreenKind::Content, record); }, f->documents(),
        store(), this);
    emit planSectionChanged();
}

StandardView::~StandardView()
{
    if (m_screenOnBy)
        m_screenOnBy->screenOn().tipHidden(this);
    if (m_hinweisTimer)
        if (DeviceFeatures *f = features())
            f->timers().cancel(m_hinweisTimer);
}

DeviceFeatures *StandardView::features() const { return context() ? context()->features() : nullptr; }

void StandardView::setListWidth(double layoutUnits)
{
    if (qFuzzyCompare(layoutUnits + 1, m_listWidth + 1))
        return;
    m_listWidth = layoutUnits;
    emit listWidthChanged();
}

void StandardView::setPixelsPerUnit(double pixels)
{
    if (pixels == m_pixelsPerUnit)
        return;
    m_pixelsPerUnit = pixels;
    emit pixelsPerUnitChanged();
}

QSize StandardView::drawnPictureSize(const StandardViewInnerClass0 &row) const
{
    // As the row lays it out: the picture's column in the row's content
    // (the list's width less the row's paddings), whole pixels rounded up;
    // the height follows by the picture's aspect.
    const double lu = m_pixelsPerUnit;
    const int column = row.columnOf(QStringLiteral("picture"));
    if (lu <= 0 || m_listWidth <= 0 || column < 0)
        return {};
    const double content = m_listWidth * lu - lu * (row.paddingLeft() + row.paddingRight());
    const double width = row.columns(content, lu).value(2 * column + 1);
    // (A hair under a whole pixel is that pixel: the list's width went
    // through layout units and back.)
    return width > 0 ? QSize(int(std::ceil(width - 1e-6)), 0) : QSize();
}

void StandardView::setVerticalScrollPosition(double pixels)
{
    if (pixels == m_scrollPosition)
        return;
    m_scrollPosition = pixels;
    emit verticalScrollPositionChanged();
}

void StandardView::baue()
{
    KeyValueStore &kv = store();
    m_design = designHandler().gibDesign(kv);

    m_viewID = rec::text(navigation(), ViewID);

    // The notice: pushed over every screen built until it is accepted.
    if (m_viewID == Disclaimer) {
        m_hidesTabBar = true;
    } else if (MetadatenHandler::disclaimer == QLatin1String("x") &&
               ToolKit::gibGespeichertenText(keys::StartNummer, kv).isEmpty()) {
        stack().pushScreen(ScreenKind::Content, Record{{ViewID, Disclaimer}, {ZurueckButton, QString()}});
    }

    m_viewKopf = ViewHandler::gibKopf(m_viewID, kv);
    RecordList rows = ViewHandler::gibInhalteVonView(m_viewKopf, Zeile, kv);

    // The more-apps entry also opens the maker's page outside the app.
    if (rec::isX(m_viewKopf, HtmlFendramiApps))
        platform::urls().openUrl(MetadatenHandler::gibUrlFendramiApps(platform::device().manufacturer()));

    // A dynamic entry keeps its edit button; it shows while the entry has
    // rows, which come and go as its stored list changes.
    if (rec::isX(m_viewKopf, Dynamisch)) {
        for (Record &row : rows)
            row.insert(LoeschIconStatus, false);
    } else {
        removeButton(Button::Bearbeiten);
    }

    if (m_viewID == Merkliste)
        if (DeviceFeatures *f = features()) {
            m_edits = std::make_unique<ShoppingListEdits>(kv, f->timers());
            connect(m_edits.get(), &ShoppingListEdits::offerChanged, this, &StandardView::undoChanged);
        }
    setzeZeilen(std::move(rows));
    connect(&kv.notifier(), &StoreNotifier::valueChanged, this, &StandardView::followStored);

    if (rec::isEmptyText(m_viewKopf, kImpressum))
        removeButton(Button::Impressum);

    if (rec::isEmptyText(m_viewKopf, kFavoriten))
        removeButton(Button::Favoriten);
    else
        m_favourite = ViewHandler::pruefeIstViewInGruppe(m_viewKopf, kFavoriten, kv);

    if (!App_Template::behaeltNoAdsButton(m_viewKopf))
        removeButton(Button::NoAds);

    // The navigation record's field wins over the header's, both ways.
    const Record &backSource = rec::has(navigation(), ZurueckButton) ? navigation() : m_viewKopf;
    if (rec::isEmptyText(backSource, ZurueckButton))
        removeButton(Button::Zurueck);

    if (!BewertungsHandler::istAppBewertet(kv) && m_viewID != BewertungsView) {
        BewertungsHandler::zaehleBewertungsrelevantesEreignis(kv);
        if (BewertungsHandler::istZeitZumBewerten(kv)) {
            BewertungsHandler::zaehleBewertungAnfrage(kv);
            stack().pushScreen(ScreenKind::Content,
                               Record{{ViewID, BewertungsView}, {ZurueckButton, QStringLiteral("x")}});
        }
    }
    if (m_viewID == BewertungsView)
        m_hidesTabBar = true;

    emit rowsChanged();
    emit listActionsChanged();
    emit buttonsChanged();
    emit favouriteChanged();
    emit bearbeitenStatusChanged();
    emit hidesTabBarChanged();
}

// The row a tip's row of the cleaning plan is drawn under: the last row of
// its text, just above the notes. Other entries have none (-1).
int StandardView::planRowIndex(const RecordList &rows) const
{
    if (!rec::isX(m_viewKopf, QStringLiteral("Notizen")) || !rec::isX(m_viewKopf, Favoriten))
        return -1;
    int found = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (ContentRows::isEdgeRow(rows[i]))
            continue;
        if (rec::text(rows[i], Zeile) >= QLatin1String("900"))
            break;
        found = i;
    }
    return found;
}

bool StandardView::isEdgeRow(const StandardViewInnerClass0 *renderer) const
{
    const int i = indexOfRow(renderer);
    return i >= 0 && ContentRows::isEdgeRow(viewListeInhalt().at(i));
}

bool StandardView::hasContentRows() const
{
    const RecordList &rows = viewListeInhalt();
    return std::any_of(rows.cbegin(), rows.cend(), [](const Record &row) { return !ContentRows::isEdgeRow(row); });
}

QString StandardView::title() const { return rec::text(m_viewKopf, ViewTitel); }

bool StandardView::dynamisch() const { return rec::isX(m_viewKopf, Dynamisch); }

QList<QObject *> StandardView::rows() const
{
    QList<QObject *> out;
    out.reserve(m_zeilen.count());
    for (StandardViewInnerClass0 *r : m_zeilen.renderers())
        out.append(r);
    return out;
}

QString StandardView::editIcon() const
{
    return m_bearbeitenStatus ? QStringLiteral("icon_Stift_R") : QStringLiteral("icon_Stift");
}

QString StandardView::starIcon() const
{
    return m_favourite ? QStringLiteral("icon_Stern_F") : QStringLiteral("icon_Stern_SW");
}

QString StandardView::positionKey() const
{
    return rec::text(m_viewKopf, ViewID) + keys::PositionSuffix;
}

void StandardView::setzeZeilen(RecordList rows)
{
    if (rec::isX(m_viewKopf, Dynamisch))
        for (Record &row : rows)
            row.insert(LoeschIconStatus, m_bearbeitenStatus);

    // Every row gets a renderer of its own for the life of this build.
    DeviceFeatures *f = features();
    const QString tipTitle = title();
    QList<StandardViewInnerClass0 *> renderers;
    renderers.reserve(rows.size());
    const int planAt = f ? planRowIndex(rows) : -1;
    for (int i = 0; i < rows.size(); ++i) {
        auto *renderer = new StandardViewInnerClass0(rows[i], *this, this);
        if (f && waiting::isWaitingParagraph(rows, i)) {
            auto *timer = new WaitingTimerRow(f->waitingTimers(), f->timers(), renderer->rowKey(), tipTitle,
                                              rec::text(rows[i], Inhalt));
            // Its end is said on the screen too (the bar at the foot, read
            // out as an alert), not only by the notification.
            connect(timer, &WaitingTimerRow::ended, this, [this, timer] {
                zeigeHinweis(texts::EinwirkdauerUm.arg(timer->durationText()));
            });
            renderer->setWaitingTimer(timer);
        }
        if (i == planAt)
            renderer->setPlan(new PlanRow(f->plan(), rec::text(m_viewKopf, ViewID)));
        renderers.append(renderer);
    }
    // A picture at the top of the screen decodes while QML makes the rows;
    // pictures further down are decoded when the list reaches them.
    if (PictureDecoder *pictures = context() ? context()->pictures() : nullptr)
        for (qsizetype i = 0; i < qMin(renderers.size(), kRowsWithEarlyPicture); ++i)
            if (!renderers[i]->pictureSource().isEmpty())
                pictures->prepare(renderers[i]->pictureSource(), drawnPictureSize(*renderers[i]));
    const QList<StandardViewInnerClass0 *> old = m_zeilen.renderers();
    m_zeilen.setRows(std::move(rows), std::move(renderers));
    for (StandardViewInnerClass0 *r : old)
        r->deleteLater();
}

int StandardView::itemCount() const
{
    const RecordList &rows = viewListeInhalt();
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const Record &row) { return !ContentRows::isEdgeRow(row); }));
}

bool StandardView::shareShown() const { return m_edits && hasContentRows(); }

bool StandardView::undoShown() const { return m_edits && m_edits->offered(); }

QString StandardView::undoText() const { return m_edits ? m_edits->offerText() : QString(); }

void StandardView::teileListe()
{
    DeviceFeatures *f = features();
    if (!f || !shareShown())
        return;
    const QString text = share::shoppingListText(store());
    if (f->share().shareText(title(), text) == platform::ShareSheet::Result::Copied)
        zeigeHinweis(texts::InZwischenablageKopiert);
}

void StandardView::leereListe()
{
    if (!m_edits || !hasContentRows())
        return;
    m_edits->clear();  // the rows follow the stored list
}

void StandardView::rueckgaengig()
{
    if (m_edits)
        m_edits->undo();  // the rows follow the stored list
}

void StandardView::undoHalten(bool halten)
{
    if (m_edits)
        m_edits->hold(halten);
}

void StandardView::zeigeHinweis(const QString &text)
{
    DeviceFeatures *f = features();
    if (m_hinweisTimer)
        f->timers().cancel(m_hinweisTimer);
    m_hinweis = text;
    emit hinweisChanged();
    m_hinweisTimer = f->timers().startOneShot(kHinweisMs, [this] {
        m_hinweisTimer = 0;
        m_hinweis.clear();
        emit hinweisChanged();
    });
}

void StandardView::onActivated()
{
    restorePosition();
    DeviceFeatures *f = features();
    if (f && ScreenOnWhileReading::isTip(m_viewKopf)) {
        m_screenOnBy = f;
        f->screenOn().tipShown(this);
    }
}

void StandardView::onDeactivated()
{
    if (m_screenOnBy) {
        m_screenOnBy->screenOn().tipHidden(this);
        m_screenOnBy = nullptr;
    }
    if (m_edits)
        m_edits->end();
    if (m_viewID == BewertungsView)
        BewertungsHandler::merkeSpaeterBewerten(store());
    speichereStatus();
}

void StandardView::speichereStatus()
{
    store().set(positionKey(), QVariantMap{{keys::VerticalScrollPosition, m_scrollPosition}});
}

void StandardView::restorePosition()
{
    const QVariant stored = store().read(positionKey());
    if (!stored.isValid())
        return;
    const double y = stored.toMap().value(keys::VerticalScrollPosition).toDouble();
    setVerticalScrollPosition(y);
    emit scrollRequested(y);
}

void StandardView::zurueck()
{
    if (m_viewID == BewertungsView)
        BewertungsHandler::merkeSpaeterBewerten(store());
    Screen::zurueck();
}

void StandardView::iconImpressumTap()
{
    stack().pushScreen(ScreenKind::Content, Record{{ViewID, kImpressum}});
}

QString StandardView::storedListKey(const QString &id) const
{
    return id + MetadatenHandler::gibEingestellteSprachID(Screen::store());
}

void StandardView::followStored(const QString &key)
{
    if (hasButton(Button::Favoriten) && key == storedListKey(kFavoriten)) {
        const bool favourite = ViewHandler::pruefeIstViewInGruppe(m_viewKopf, kFavoriten, store());
        if (favourite != m_favourite) {
            m_favourite = favourite;
            emit favouriteChanged();
        }
    }
    if (dynamisch() && key == storedListKey(m_viewID))
        folgeGespeicherterListe();
}

namespace {
// What makes a row the same row in two versions of a list: the edge rows by
// their place, the others by entry and line number.
QString rowIdentity(const Record &row)
{
    const QString zeile = rec::text(row, Zeile);
    if (ContentRows::isEdgeRow(row))
        return zeile;
    return rec::text(row, ViewID) + QLatin1Char('\x1f') + zeile;
}
}  // namespace

StandardViewInnerClass0 *StandardView::neuerRenderer(Record row)
{
    row.insert(LoeschIconStatus, m_bearbeitenStatus);
    return new StandardViewInnerClass0(row, *this, this);
}

void StandardView::folgeGespeicherterListe()
{
    const RecordList neu = ViewHandler::gibInhalteVonView(m_viewKopf, Zeile, store());
    QStringList neuIds;
    neuIds.reserve(neu.size());
    for (const Record &row : neu)
        neuIds << rowIdentity(row);

    // Rows that are no longer stored go, from the end (a row that is there
    // twice goes as often as it is there more than now).
    QHash<QString, int> verbleibend;
    for (const QString &id : std::as_const(neuIds))
        ++verbleibend[id];
    QList<int> weg;
    for (int i = 0; i < m_zeilen.count(); ++i) {
        int &n = verbleibend[rowIdentity(m_zeilen.records().at(i))];
        if (n > 0)
            --n;
        else
            weg.prepend(i);
    }
    for (int i : std::as_const(weg))
        m_zeilen.take(i)->deleteLater();  // a delete icon may be on the stack

    // New rows go in where the stored list has them; the rows that stayed
    // are then in the stored order, unless the list was reordered, and then
    // it is shown anew.
    for (int j = 0; j < neu.size(); ++j) {
        if (j < m_zeilen.count() && rowIdentity(m_zeilen.records().at(j)) == neuIds.at(j))
            continue;
        m_zeilen.insert(j, neu.at(j), neuerRenderer(neu.at(j)));
    }
    bool inOrder = m_zeilen.count() == neu.size();
    for (int j = 0; inOrder && j < neu.size(); ++j)
        inOrder = rowIdentity(m_zeilen.records().at(j)) == neuIds.at(j);
    if (!inOrder) {
        QList<StandardViewInnerClass0 *> renderers;
        for (const Record &row : neu)
            renderers.append(neuerRenderer(row));
        for (StandardViewInnerClass0 *old : m_zeilen.renderers())
            old->deleteLater();
        m_zeilen.setRows(neu, renderers);
    }
    emit rowsChanged();
    emit buttonsChanged();
    emit listActionsChanged();
}

void StandardView::iconFavoritenTap()
{
    // An entry the catalogue does not hold has nothing to remember.
    if (!rec::isSet(m_viewKopf, ViewID))
        return;
    KeyValueStore &kv = store();
    if (ViewHandler::pruefeIstViewInGruppe(m_viewKopf, kFavoriten, kv)) {
        ViewHandler::loescheViewAusGruppe(m_viewKopf, kFavoriten, kv);
        m_favourite = false;
    } else {
        ViewHandler::speicherViewZurGruppe(m_viewKopf, kFavoriten, kv);
        m_favourite = true;
    }
    emit favouriteChanged();
}

void StandardView::iconBearbeitenTap()
{
    m_bearbeitenStatus = !m_bearbeitenStatus;
    emit bearbeitenStatusChanged();
    emit listActionsChanged();
    setLoeschIconStatusOnAllRows(m_bearbeitenStatus);
}

void StandardView::setLoeschIconStatusOnAllRows(bool status)
{
    for (int i = 0; i < m_zeilen.count(); ++i) {
        Record row = m_zeilen.records().at(i);
        row.insert(LoeschIconStatus, status);
        m_zeilen.replaceRecord(i, row);
        m_zeilen.renderer(i)->setRecord(row);
    }
}

int StandardView::indexOfRow(const StandardViewInnerClass0 *row) const
{
    for (int i = 0; i < m_zeilen.count(); ++i)
        if (m_zeilen.renderer(i) == row)
            return i;
    return -1;
}

void StandardView::removeRow(int index)
{
    if (index < 0 || index >= m_zeilen.count())
        return;
    // The renderer may be the caller (its delete icon): let it return first.
    m_zeilen.take(index)->deleteLater();
    emit rowsChanged();
    emit listActionsChanged();
}

}  // namespace blinkwerk
