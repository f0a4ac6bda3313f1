#include "App_Template.h"
#include "Content/Fields.h"

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "platform/AdSdk.h"
#include "QmlInstances.h"
#include "platform/Platform.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace blinkwerk {

const QString App_Template::iosBannerID = QStringLiteral("ca-app-pub-4817305926418873/6140285937");
const QString App_Template::iosInterstitialID = QStringLiteral("ca-app-pub-4817305926418873/7616019284");
const QString App_Template::androidBannerID = QStringLiteral("ca-app-pub-4817305926418873/3187452609");
const QString App_Template::androidInterstitialID = QStringLiteral("ca-app-pub-4817305926418873/4663185942");

const QString App_Template::speicherHinweisText = QStringLiteral(
    "Änderungen können gerade nicht gespeichert werden. Blinkwerk behält sie – auch über das Beenden hinaus – "
    "und speichert sie, sobald es wieder geht.");

namespace {
const QString kSelectedTab = QStringLiteral("selectedTab");
QString tabKey(int i) { return QStringLiteral("tab%1").arg(i + 1); }
}  // namespace

App_Template::App_Template(KeyValueStore &store, QObject *parent)
    : QObject(parent), persistenzManager(store), m_context(store, this)
{
    const auto content = [](const QString &id) {
        return TabStack::Entry{ScreenKind::Content, Record{{fields::ViewID, id}}};
    };
    const auto group = [](const QString &id) {
        return TabStack::Entry{ScreenKind::GroupList, Record{{fields::ViewGruppeID, id}}};
    };
    const TabStack::Entry first[6] = {content(fields::Startseite),   group(fields::AlleGruppen),
                                      group(fields::AlleHausmittel), content(fields::Merkliste),
                                      group(fields::Favoriten),      content(fields::WeitereFendramiApps)};
    m_context.setPictures(&m_pictures);
    for (int i = 0; i < 6; ++i)
        m_tabs[i] = new TabStack(i, first[i], &store, this);
    persistenzManager.setStatusListener([this] { onStoreStatus(); });
    onStoreStatus();
}

void App_Template::onStoreStatus()
{
    if (persistenzManager.savesToFile()) {
        m_hinweisGezeigt = false;
        if (!m_speicherHinweis.isEmpty()) {
            m_speicherHinweis.clear();
            emit speicherHinweisChanged();
        }
    } else if (!m_hinweisGezeigt) {
        m_hinweisGezeigt = true;
        m_speicherHinweis = speicherHinweisText;
        emit speicherHinweisChanged();
    }
    emit storeStatusChanged();
}

void App_Template::schliesseSpeicherHinweis()
{
    if (m_speicherHinweis.isEmpty())
        return;
    m_speicherHinweis.clear();
    emit speicherHinweisChanged();
}

App_Template::~App_Template()
{
    persistenzManager.setStatusListener({});
    if (timerInterestrial)
        platform::timers().cancel(*timerInterestrial);
}

QString App_Template::edition() const { return MetadatenHandler::appVersion(); }

App_Template *App_Template::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlinstances::take<App_Template>(engine);
}

void App_Template::setCurrentTab(int tab)
{
    if (tab < 0 || tab > 5 || tab == m_currentTab)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
}

void App_Template::initialise()
{
    platform::DeviceInfo &device = platform::device();
    MetadatenHandler::setzeSystemSprache(persistenzManager, device.languageCode());
    m_klasse = DesignHandler::klassifiziere(device.screenPixels(), device.screenDpi());
    DesignHandler::speicherGeraeteklasse(persistenzManager, m_klasse);
    applyStyleSizes(m_klasse);

    for (int i = 0; i < 6; ++i)
        m_tabs[i]->restore(persistenzManager.readNavigation(tabKey(i)));
    const QVariant selected = persistenzManager.readNavigation(kSelectedTab);
    if (selected.isValid())
        setCurrentTab(selected.toInt());
    emit initialised();
}

void App_Template::applyStyleSizes(const QString &klasse)
{
    const bool tablet = klasse == QLatin1String("tablet");
    const auto size = [tablet](double t, double p) { return tablet ? t : p; };
    // Font sizes follow the text scale; paddings stay.
    const double s = m_textScale;
    m_styles = {
        {QStringLiteral("ActionBar.skin"), tablet ? QStringLiteral("ActionBarIOS7_Tablet") : QStringLiteral("ActionBarIOS7")},
        {QStringLiteral("ActionBar.titleFontSize"), s * size(60, 40)},
        {QStringLiteral("TabBar.fontSize"), s * size(30, 16)},
        {QStringLiteral("Liste_Titel.fontSize"), s * size(80, 45)},
        {QStringLiteral("Liste_Subtitel.fontSize"), s * size(50, 34)},
        {QStringLiteral("Inhalt_SpinnerListContainer.fontSize"), s * size(50, 35)},
        {QStringLiteral("Inhalt_Label.fontSize"), s * size(110, 65)},
        {QStringLiteral("Inhalt_Label.paddingTop"), size(80, 45)},
        {QStringLiteral("Inhalt_Label_2.fontSize"), s * size(80, 55)},
        {QStringLiteral("Inhalt_Label_2.paddingTop"), size(40, 25)},
        {QStringLiteral("Inhalt_Label_Text.fontSize"), s * size(50, 35)},
        {QStringLiteral("Inhalt_Label_TextLink.fontSize"), s * size(50, 35)},
        {QStringLiteral("Inhalt_Text_Input.fontSize"), s * size(50, 35)},
        {QStringLiteral("Inhalt_Text_Input.skin"), QStringLiteral("TextAreaSkinIOS7")},
        {QStringLiteral("Inhalt_Button.fontSize"), s * size(60, 40)},
    };
}

QVariant App_Template::style(const QString &selector, const QString &property) const
{
    return m_styles.value(selector + QLatin1Char('.') + property);
}

double App_Template::styleSize(const QString &selector, const QString &property, double fallback) const
{
    const double v = style(selector, property).toDouble();
    return v != 0 ? v : fallback;
}

double App_Template::fontLineHeight(const QString &family, int pixelSize) const
{
    const QPair<QString, int> key(family, pixelSize);
    const auto found = m_lineHeights.constFind(key);
    if (found != m_lineHeights.constEnd())
        return *found;
    QFont font;
    font.setFamily(family);
    font.setPixelSize(std::max(1, pixelSize));
    const double height = QFontMetricsF(font).height();
    m_lineHeights.insert(key, height);
    return height;
}

void App_Template::creationComplete(double hostHeight)
{
    // Once per launch: a second call (a reloaded window) keeps the frame
    // and the adverts as they are.
    if (m_creationCompleted)
        return;
    m_creationCompleted = true;
    m_hostHeight = hostHeight;
    const double m = 0.02 * hostHeight;
    m_topMargin = m;
    m_appY = m;
    m_appHeight = hostHeight - m;
    emit frameChanged();
    if (edition() != QLatin1String("FULL"))
        starteWerbung(m);
}

void App_Template::hostResized(double hostHeight)
{
    if (!m_creationCompleted || !(hostHeight > 0) || hostHeight == m_hostHeight)
        return;
    m_hostHeight = hostHeight;
    // The banner is drawn at its share of the window's height.
    m_appY = m_topMargin + m_bannerFraction * hostHeight;
    m_appHeight = std::max(0.0, hostHeight - m_appY);
    emit frameChanged();
}

bool App_Template::saveState()
{
    for (int i = 0; i < 6; ++i)
        persistenzManager.setNavigation(tabKey(i), m_tabs[i]->toVariant());
    persistenzManager.setNavigation(kSelectedTab, m_currentTab);
    return persistenzManager.save();
}

// ---- adverts ------------------------------------------------------------

namespace {
// The interstitial unit of this system; none outside Android and iOS.
std::optional<QString> interstitialUnit()
{
    switch (platform::device().osKind()) {
    case platform::OsKind::Android:
        return App_Template::androidInterstitialID;
    case platform::OsKind::IOS:
        return App_Template::iosInterstitialID;
    case platform::OsKind::Other:
        break;
    }
    return std::nullopt;
}
}  // namespace

void App_Template::startInterstitialTimer(double ms)
{
    // Never more than one pending interstitial timer.
    if (timerInterestrial)
        platform::timers().cancel(*timerInterestrial);
    timerInterestrial = platform::timers().startOneShot(qint64(ms), [this] { timerErreichtInterstitial(); });
}

void App_Template::starteWerbung(double topMargin)
{
    if (m_adSdk) {
        m_adSdk->initialise();
        // Subscribed before the request, so that no notice can slip by.
        m_adSdk->setBannerReceivedHandler([this](double h) { onReceiveAd(h); });
        std::optional<QString> banner;
        switch (platform::device().osKind()) {
        case platform::OsKind::Android:
            banner = androidBannerID;
            break;
        case platform::OsKind::IOS:
            banner = iosBannerID;
            break;
        case platform::OsKind::Other:
            break;
        }
        if (banner) {
            m_adSdk->showBanner(*banner, AdSdk::BannerSize::Smart, AdSdk::BannerPosition::TopCenter, topMargin);
            m_adSdk->cacheInterstitial(*interstitialUnit());
        }
    }
    startInterstitialTimer(timerWarteintervall);
}

void App_Template::onReceiveAd(double h)
{
    if (hoeheAngepasst || !(h > 0) || !m_adSdk)
        return;
    const double screenHeight = m_adSdk->screenSize().height();
    if (!(screenHeight > 0))
        return;
    // The SDK's units → layout units of the host area.
    m_bannerFraction = h / screenHeight;
    const double b = h * (m_hostHeight / screenHeight);
    m_appHeight -= b;
    m_appY += b;
    hoeheAngepasst = true;
    emit frameChanged();
}

void App_Template::timerErreichtInterstitial()
{
    // The timer that fired is spent; any other pending one is dropped too.
    if (timerInterestrial) {
        platform::timers().cancel(*timerInterestrial);
        timerInterestrial.reset();
    }
    if (m_adSdk && m_adSdk->isInterstitialReady()) {
        // One handler, replaced on every show: one call per dismissal.
        m_adSdk->setInterstitialDismissedHandler([this] { onInterstitialDismiss(); });
        m_adSdk->showInterstitial();
    } else {
        startInterstitialTimer(timerWarteintervallWiederholung);
    }
}

void App_Template::onInterstitialDismiss()
{
    if (m_adSdk)
        if (const auto unit = interstitialUnit())
            m_adSdk->cacheInterstitial(*unit);
    startInterstitialTimer(timerWarteintervallFolgeaufrufe);
}

bool App_Template::behaeltNoAdsButton(const Record &screenRecord, const QString &edition)
{
    return edition == QLatin1String("AD") && !rec::isEmptyText(screenRecord, QStringLiteral("NoAds"));
}

bool App_Template::behaeltNoAdsButton(const Record &screenRecord)
{
    return behaeltNoAdsButton(screenRecord, MetadatenHandler::appVersion());
}

void App_Template::oeffneNoAdsSeite()
{
    const Record link = ToolKit::gibAppURL(QStringLiteral("DieseApp_FULL"), platform::device().manufacturer());
    if (rec::isSet(link, QStringLiteral("appURL")))
        platform::urls().openUrl(rec::text(link, QStringLiteral("appURL")));
}

}  // namespace blinkwerk
