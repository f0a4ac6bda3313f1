#include "StandardView.h"

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "App_Template.h"
#include "ScreenEnvironment.h"
#include "TabStack.h"
#include "platform/Platform.h"

#include <algorithm>

namespace blinkwerk {

namespace {
const QString kViewID = QStringLiteral("ViewID");
const QString kViewTitel = QStringLiteral("ViewTitel");
const QString kZeile = QStringLiteral("Zeile");
const QString kZurueckButton = QStringLiteral("ZurueckButton");
const QString kDynamisch = QStringLiteral("Dynamisch");
const QString kLoeschIconStatus = QStringLiteral("LoeschIconStatus");
const QString kStartNummer = QStringLiteral("startNummer");
const QString kVerticalScrollPosition = QStringLiteral("verticalScrollPosition");

// A stack that does nothing, for a screen that has none (yet).
class NoStack final : public ScreenHost {
public:
    void pushScreen(ScreenKind, const Record &) override {}
    void popScreen() override {}
    void popToFirstScreen() override {}
};
}  // namespace

StandardView::StandardView(QObject *parent) : QObject(parent) {}

StandardView::~StandardView() = default;

void StandardView::setNavigationRecord(const QVariantMap &record)
{
    if (record == m_navigation)
        return;
    m_navigation = record;
    emit navigationRecordChanged();
}

void StandardView::setTabStack(QObject *tabStack)
{
    if (tabStack == m_tabStackObject)
        return;
    m_tabStackObject = tabStack;
    m_host = qobject_cast<TabStack *>(tabStack);
    emit tabStackChanged();
}

void StandardView::setScreenHost(ScreenHost *host) { m_host = host; }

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

ScreenHost &StandardView::stack()
{
    static NoStack none;
    return m_host ? *m_host : none;
}

KeyValueStore &StandardView::store() { return screens::store(); }

void StandardView::erstelle()
{
    if (m_created)
        return;  // one creation per build
    m_created = true;
    KeyValueStore &kv = store();
    m_design = m_designHandler.gibDesign(kv);

    m_viewID = rec::text(m_navigation, kViewID);

    // The notice: pushed over every screen built until it is accepted.
    if (m_viewID == kDisclaimer) {
        m_hidesTabBar = true;
    } else if (MetadatenHandler::disclaimer == QLatin1String("x") &&
               ToolKit::gibGespeichertenText(kStartNummer, kv).isEmpty()) {
        stack().pushScreen(ScreenKind::Content, Record{{kViewID, kDisclaimer}, {kZurueckButton, QString()}});
    }

    m_viewKopf = ViewHandler::gibKopf(m_viewID, kv);
    m_rows = ViewHandler::gibInhalteVonView(m_viewKopf, kZeile, kv);

    // The more-apps entry also opens the maker's page outside the app.
    if (rec::isX(m_viewKopf, QStringLiteral("HTML_Fendrami_Apps")))
        platform::urls().openUrl(MetadatenHandler::gibUrlFendramiApps(platform::device().manufacturer()));

    if (rec::isX(m_viewKopf, kDynamisch) && !m_rows.isEmpty()) {
        for (Record &row : m_rows)
            row.insert(kLoeschIconStatus, false);
    } else {
        removeButton(Button::Bearbeiten);
    }

    // Every row gets a renderer of its own for the life of this build.
    m_renderers.reserve(m_rows.size());
    for (const Record &row : std::as_const(m_rows))
        m_renderers.append(new StandardViewInnerClass0(row, *this, this));

    if (rec::isEmptyText(m_viewKopf, kImpressum))
        removeButton(Button::Impressum);

    if (rec::isEmptyText(m_viewKopf, kFavoriten))
        removeButton(Button::Favoriten);
    else
        m_favourite = ViewHandler::pruefeIstViewInGruppe(m_viewKopf, kFavoriten, kv);

    if (!App_Template::behaeltNoAdsButton(m_viewKopf))
        removeButton(Button::NoAds);

    // The navigation record's field wins over the header's, both ways.
    const Record &backSource = rec::has(m_navigation, kZurueckButton) ? m_navigation : m_viewKopf;
    if (rec::isEmptyText(backSource, kZurueckButton))
        removeButton(Button::Zurueck);

    if (!BewertungsHandler::istAppBewertet(kv) && m_viewID != kBewertungsView) {
        BewertungsHandler::zaehleBewertungsrelevantesEreignis(kv);
        if (BewertungsHandler::istZeitZumBewerten(kv)) {
            BewertungsHandler::zaehleBewertungAnfrage(kv);
            stack().pushScreen(ScreenKind::Content,
                               Record{{kViewID, kBewertungsView}, {kZurueckButton, QStringLiteral("x")}});
        }
    }
    if (m_viewID == kBewertungsView)
        m_hidesTabBar = true;

    emit created();
    emit rowsChanged();
    emit buttonsChanged();
    emit favouriteChanged();
    emit bearbeitenStatusChanged();
    emit hidesTabBarChanged();
}

bool StandardView::istRandZeile(const Record &row)
{
    const QString zeile = rec::text(row, kZeile);
    return zeile == QLatin1String("000") || zeile == QLatin1String("990");
}

bool StandardView::isEdgeRow(QObject *renderer) const
{
    const int i = m_renderers.indexOf(qobject_cast<StandardViewInnerClass0 *>(renderer));
    return i >= 0 && istRandZeile(m_rows.at(i));
}

bool StandardView::hasContentRows() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Record &row) { return !istRandZeile(row); });
}

QString StandardView::title() const { return rec::text(m_viewKopf, kViewTitel); }

bool StandardView::dynamisch() const { return rec::isX(m_viewKopf, kDynamisch); }

QList<QObject *> StandardView::rows() const
{
    QList<QObject *> out;
    out.reserve(m_renderers.size());
    for (StandardViewInnerClass0 *r : m_renderers)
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
    return rec::text(m_viewKopf, kViewID) + QStringLiteral("_Position");
}

void StandardView::deaktiviere()
{
    if (m_viewID == kBewertungsView)
        BewertungsHandler::merkeSpaeterBewerten(store());
    speicherePosition();
}

void StandardView::speicherePosition()
{
    store().set(positionKey(), QVariantMap{{kVerticalScrollPosition, m_scrollPosition}});
}

void StandardView::restorePosition()
{
    const QVariant stored = store().read(positionKey());
    if (!stored.isValid())
        return;
    const double y = stored.toMap().value(kVerticalScrollPosition).toDouble();
    setVerticalScrollPosition(y);
    emit scrollRequested(y);
}

void StandardView::iconZurueckTap()
{
    if (m_viewID == kBewertungsView)
        BewertungsHandler::merkeSpaeterBewerten(store());
    stack().popScreen();
}

void StandardView::iconImpressumTap()
{
    stack().pushScreen(ScreenKind::Content, Record{{kViewID, kImpressum}});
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
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].insert(kLoeschIconStatus, status);
        m_renderers.at(i)->setRecord(m_rows.at(i));
    }
}

void StandardView::bNoAdsTap() { App_Template::oeffneNoAdsSeite(); }

int StandardView::indexOfRow(const StandardViewInnerClass0 *row) const
{
    for (int i = 0; i < m_renderers.size(); ++i)
        if (m_renderers.at(i) == row)
            return i;
    return -1;
}

void StandardView::removeRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows.removeAt(index);
    // The renderer may be the caller (its delete icon): let it return first.
    m_renderers.takeAt(index)->deleteLater();
    emit rowsChanged();
}

}  // namespace blinkwerk
