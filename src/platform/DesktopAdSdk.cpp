#include "DesktopAdSdk.h"

#include "views/QmlInstances.h"

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"

namespace blinkwerk {

namespace {

struct HouseAd {
    const char *appId;
    const char *name;
    const char *slogan;
    const char *text;
    const char *picture;
    const char *colour;
};

const HouseAd kHouseAds[] = {
    {"FLFU", "Fleckenfuchs", "Für jeden Fleck der richtige Trick.",
     "Rotwein, Gras oder Kugelschreiber? Fleckenfuchs zeigt dir Schritt für Schritt, wie du über 100 "
     "Fleckenarten wieder loswirst – mit Hausmitteln, die du meist schon daheim hast.",
     "App_Fleckenfuchs", "#E0712F"},
    {"WAWI", "Wäschewissen", "Alle Pflegesymbole auf einen Blick.",
     "Darf der Pulli in den Trockner? Wäschewissen erklärt dir jedes Pflegesymbol und verrät, wie deine "
     "Lieblingsstücke lange schön bleiben.",
     "App_Waeschewissen", "#2F73C0"},
    {"GAGL", "Gartenglück", "Dein Gartenkalender für jeden Monat.",
     "Wann säe ich Radieschen, wann schneide ich die Rosen? Gartenglück sagt dir Monat für Monat, was im "
     "Beet, auf dem Balkon und im Gemüsegarten zu tun ist.",
     "App_Gartenglueck", "#4E9A36"},
    {"KOFI", "Kochfibel", "Grundrezepte, die immer gelingen.",
     "Von der Bolognese bis zu knusprigen Bratkartoffeln: Die Kochfibel sammelt die wichtigsten "
     "Grundrezepte – einfach erklärt und Schritt für Schritt.",
     "App_Kochfibel", "#C4453A"},
    {"VOHE", "Vorratsheld", "Richtig lagern, weniger wegwerfen.",
     "Wie lange hält sich gekochter Reis, und gehört die Tomate in den Kühlschrank? Vorratsheld weiß es – "
     "gut für deinen Geldbeutel und die Umwelt.",
     "App_Vorratsheld", "#A77B12"},
    {"PFPU", "Pflanzenpuls", "Damit deine Zimmerpflanzen grün bleiben.",
     "Gelbe Blätter an der Monstera, braune Spitzen an der Palme? Pflanzenpuls hilft dir mit "
     "Pflegeprofilen zu Licht, Gießen und Düngen.",
     "App_Pflanzenpuls", "#2E8C6A"},
};
constexpr int kHouseAdCount = int(sizeof kHouseAds / sizeof kHouseAds[0]);

}  // namespace

DesktopAdSdk::DesktopAdSdk(QSize screenPixels, double dpi, QObject *parent)
    : QObject(parent), m_screen(screenPixels.width() * 160.0 / dpi, screenPixels.height() * 160.0 / dpi)
{
    // Smart banners: 32 points on very short screens, 50 on phones, 90 on
    // screens taller than 720 points (tablets).
    const double h = m_screen.height();
    m_bannerHeight = h > 720 ? 90 : h > 400 ? 50 : 32;
}

DesktopAdSdk *DesktopAdSdk::create(QQmlEngine *engine, QJSEngine *) { return qmlinstances::take<DesktopAdSdk>(engine); }

DesktopAdSdk::~DesktopAdSdk()
{
    // Pending deliveries must not reach an SDK that is gone.
    for (auto *slot : {&m_bannerTimer, &m_loadTimer})
        if (*slot)
            platform::timers().cancel(**slot);
}

QVariantList DesktopAdSdk::houseAds()
{
    QVariantList out;
    for (int i = 0; i < kHouseAdCount; ++i)
        out.append(houseAd(i));
    return out;
}

QVariantMap DesktopAdSdk::houseAd(int index)
{
    const HouseAd &a = kHouseAds[((index % kHouseAdCount) + kHouseAdCount) % kHouseAdCount];
    return {
        {QStringLiteral("appId"), QString::fromUtf8(a.appId)},
        {QStringLiteral("name"), QString::fromUtf8(a.name)},
        {QStringLiteral("slogan"), QString::fromUtf8(a.slogan)},
        {QStringLiteral("text"), QString::fromUtf8(a.text)},
        {QStringLiteral("picture"), MetadatenHandler::bildURL(QString::fromUtf8(a.picture))},
        {QStringLiteral("colour"), QString::fromUtf8(a.colour)},
    };
}

void DesktopAdSdk::startTimer(std::optional<platform::Timers::Id> &slot, qint64 ms, std::function<void()> done)
{
    if (slot)
        platform::timers().cancel(*slot);
    slot = platform::timers().startOneShot(ms, [&slot, done = std::move(done)] {
        slot.reset();
        done();
    });
}

void DesktopAdSdk::initialise()
{
    m_initialised = true;
    // A different advert each minute of launch, so the house adverts take
    // turns across launches.
    m_bannerAd = int((platform::clock().nowMs() / 60000) % kHouseAdCount);
    m_interstitialAd = m_bannerAd;
}

void DesktopAdSdk::showBanner(const QString &, BannerSize, BannerPosition, double verticalOffset)
{
    if (!m_initialised)
        return;
    m_bannerOffset = verticalOffset;
    startTimer(m_bannerTimer, kBannerDelayMs, [this] {
        m_bannerVisible = true;
        emit changed();
        notifyBannerReceived(m_bannerHeight);
    });
}

void DesktopAdSdk::cacheInterstitial(const QString &)
{
    if (!m_initialised || m_interstitialVisible)
        return;
    m_interstitialReady = false;
    startTimer(m_loadTimer, kInterstitialLoadMs, [this] { m_interstitialReady = true; });
}

void DesktopAdSdk::showInterstitial()
{
    if (!m_interstitialReady || m_interstitialVisible)
        return;
    m_interstitialReady = false;
    m_interstitialVisible = true;
    // Never the advert of the banner right above it.
    m_interstitialAd = (m_interstitialAd + 1) % kHouseAdCount;
    if (m_interstitialAd == m_bannerAd)
        m_interstitialAd = (m_interstitialAd + 1) % kHouseAdCount;
    emit changed();
}

void DesktopAdSdk::dismissInterstitial()
{
    if (!m_interstitialVisible)
        return;
    m_interstitialVisible = false;
    emit changed();
    notifyInterstitialDismissed();
}

void DesktopAdSdk::openAdvert(const QString &appId)
{
    const QString url = ToolKit::gibAppURL(appId, platform::device().manufacturer()).value(QStringLiteral("appURL")).toString();
    if (!url.isEmpty())
        platform::urls().openUrl(url);
}

}  // namespace blinkwerk
