#pragma once
// The desktop's advert "network": house adverts for Fendrami's apps. A
// banner arrives shortly after it is requested; interstitials load after a
// short delay and cover the window until the user closes them. QML draws
// them from this object's properties (singleton "Ads").

#include "AdSdk.h"

#include <QObject>
#include <QSize>

namespace blinkwerk {

class DesktopAdSdk : public QObject, public AdSdk {
    Q_OBJECT
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)
    Q_PROPERTY(double bannerOffset READ bannerOffset NOTIFY changed)
    Q_PROPERTY(double bannerHeightFraction READ bannerHeightFraction NOTIFY changed)
    Q_PROPERTY(bool interstitialVisible READ interstitialVisible NOTIFY changed)
    Q_PROPERTY(int adIndex READ adIndex NOTIFY changed)

public:
    // The SDK measures in density-independent points (160 per inch).
    DesktopAdSdk(QSize screenPixels, double dpi, QObject *parent = nullptr);

    void initialise() override;
    void showBanner(const QString &unitId, double verticalOffset) override;
    void cacheInterstitial(const QString &unitId) override;
    bool isInterstitialReady() const override { return m_interstitialReady; }
    void showInterstitial() override;
    QSizeF screenSize() const override { return m_screen; }

    bool bannerVisible() const { return m_bannerVisible; }
    double bannerOffset() const { return m_bannerOffset; }
    // Banner height as a fraction of the screen height.
    double bannerHeightFraction() const { return m_bannerHeight / m_screen.height(); }
    bool interstitialVisible() const { return m_interstitialVisible; }
    int adIndex() const { return m_adIndex; }

    Q_INVOKABLE void dismissInterstitial();

    static constexpr int kBannerDelayMs = 700;
    static constexpr int kInterstitialLoadMs = 3000;

signals:
    void changed();

private:
    QSizeF m_screen;
    double m_bannerHeight;
    bool m_initialised = false;
    bool m_bannerVisible = false;
    double m_bannerOffset = 0;
    bool m_interstitialReady = false;
    bool m_interstitialVisible = false;
    int m_adIndex = 0;
};

}  // namespace blinkwerk
