#pragma once
// The desktop's advert "network": house adverts for Fendrami's other apps.
// A banner arrives shortly after it is requested; interstitials load in a
// few seconds and cover the window until the user closes them. QML draws
// both from this object's properties (singleton "Ads"); a tap on an advert
// opens the advertised app's store page, as a network's advert would.
//
// Sizes are in density-independent points (160 per inch), the unit of the
// phone SDKs.

#include "AdSdk.h"
#include "Platform.h"

#include <QObject>
#include <QSize>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;
#include <optional>

namespace blinkwerk {

class DesktopAdSdk : public QObject, public AdSdk {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ads)
    QML_SINGLETON
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)
    Q_PROPERTY(double bannerOffset READ bannerOffset NOTIFY changed)
    Q_PROPERTY(double bannerHeightFraction READ bannerHeightFraction NOTIFY changed)
    Q_PROPERTY(QVariantMap bannerAd READ bannerAd NOTIFY changed)
    Q_PROPERTY(bool interstitialVisible READ interstitialVisible NOTIFY changed)
    Q_PROPERTY(QVariantMap interstitialAd READ interstitialAd NOTIFY changed)

public:
    DesktopAdSdk(QSize screenPixels, double dpi, QObject *parent = nullptr);
    ~DesktopAdSdk() override;
    // The singleton Ads of the QML engine: the advert SDK attached to it.
    static DesktopAdSdk *create(QQmlEngine *engine, QJSEngine *);

    void initialise() override;
    void showBanner(const QString &unitId, BannerSize size, BannerPosition position, double verticalOffset) override;
    void cacheInterstitial(const QString &unitId) override;
    bool isInterstitialReady() const override { return m_interstitialReady; }
    void showInterstitial() override;
    QSizeF screenSize() const override { return m_screen; }

    bool bannerVisible() const { return m_bannerVisible; }
    // Layout units of the app, as requested.
    double bannerOffset() const { return m_bannerOffset; }
    // The banner's height as a fraction of the screen height.
    double bannerHeightFraction() const { return m_bannerHeight / m_screen.height(); }
    double bannerHeight() const { return m_bannerHeight; }
    QVariantMap bannerAd() const { return houseAd(m_bannerAd); }
    bool interstitialVisible() const { return m_interstitialVisible; }
    QVariantMap interstitialAd() const { return houseAd(m_interstitialAd); }

    // The close button of the interstitial.
    Q_INVOKABLE void dismissInterstitial();
    // A tap on an advert: opens the store page of the advertised app.
    Q_INVOKABLE void openAdvert(const QString &appId);

    // The house adverts: appId, name, slogan (banner), text (interstitial),
    // picture (picture URL) and colour.
    static QVariantList houseAds();
    static QVariantMap houseAd(int index);

    static constexpr int kBannerDelayMs = 700;
    static constexpr int kInterstitialLoadMs = 3000;

signals:
    void changed();

private:
    void startTimer(std::optional<platform::Timers::Id> &slot, qint64 ms, std::function<void()> done);

    QSizeF m_screen;
    double m_bannerHeight;
    bool m_initialised = false;
    bool m_bannerVisible = false;
    double m_bannerOffset = 0;
    bool m_interstitialReady = false;
    bool m_interstitialVisible = false;
    int m_bannerAd = 0;
    int m_interstitialAd = 0;
    std::optional<platform::Timers::Id> m_bannerTimer;
    std::optional<platform::Timers::Id> m_loadTimer;
};

}  // namespace blinkwerk
