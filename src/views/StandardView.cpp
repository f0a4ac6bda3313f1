#include "StandardView.h"

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "App_Template.h"
#include "TabStack.h"
#include "platform/Platform.h"

#include <algorithm>

namespace blinkwerk {

using namespace fields;

namespace {
const QString kImpressum = fields::Impressum;
const QString kFavoriten = fields::Favoriten;
}  // namespace

StandardView::StandardView(QObject *parent) : Screen(parent) {}

StandardView::~StandardView() = default;

void StandardView::setListWidth(double layoutUnits)
{
    if (qFuzzyCompare(layoutUnits + 1, m_listWidth + 1))
        return;
    m_listWidth = layoutUnits;
    emit listWidthChanged();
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

    if (rec::isX(m_viewKopf, Dynamisch) && !rows.isEmpty()) {
        for (Record &row : rows)
            row.insert(LoeschIconStatus, false);
    } else {
        removeButton(Button::Bearbeiten);
    }

    // Every row gets a renderer of its own for the life of this build.
    QList<StandardViewInnerClass0 *> renderers;
    renderers.reserve(rows.size());
    for (const Record &row : std::as_const(rows))
        renderers.append(new StandardViewInnerClass0(row, *this, this));
    m_zeilen.setzeInhalt(std::move(rows), std::move(renderers));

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
    emit buttonsChanged();
    emit favouriteChanged();
    emit bearbeitenStatusChanged();
    emit hidesTabBarChanged();
}

bool StandardView::isEdgeRow(const StandardViewInnerClass0 *renderer) const
{
    const int i = indexOfRow(renderer);
    return i >= 0 && istRandZeile(viewListeInhalt().at(i));
}

bool StandardView::hasContentRows() const
{
    const RecordList &rows = viewListeInhalt();
    return std::any_of(rows.cbegin(), rows.cend(), [](const Record &row) { return !istRandZeile(row); });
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

void StandardView::deaktiviere()
{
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

void StandardView::iconFavoritenTap()
{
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
    setLoeschIconStatusOnAllRows(m_bearbeitenStatus);
}

void StandardView::setLoeschIconStatusOnAllRows(bool status)
{
    for (int i = 0; i < m_zeilen.count(); ++i) {
        Record row = m_zeilen.records().at(i);
        row.insert(LoeschIconStatus, status);
        m_zeilen.ersetzeRecord(i, row);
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
    m_zeilen.nimmHeraus(index)->deleteLater();
    emit rowsChanged();
}

}  // namespace blinkwerk
