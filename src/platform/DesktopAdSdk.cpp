#include "DesktopAdSdk.h"

#include "Platform.h"


namespace blinkwerk {

DesktopAdSdk::DesktopAdSdk(QSize screenPixels, double dpi, QObject *parent)
    : QObject(parent), m_screen(screenPixels.width() * 160.0 / dpi, screenPixels.height() * 160.0 / dpi)
{
    // Smart banners are 50 points high on phones and 90 on tablets.
    m_bannerHeight = m_screen.height() > 720 ? 90 : 50;
}

void DesktopAdSdk::initialise() { m_initialised = true; }

void DesktopAdSdk::showBanner(const QString &, double verticalOffset)
{
    if (!m_initialised)
        return;
    m_bannerOffset = verticalOffset;
    platform::timers().startOneShot(kBannerDelayMs, [this] {
        m_bannerVisible = true;
        emit changed();
        notifyBannerReceived(m_bannerHeight);
    });
}

void DesktopAdSdk::cacheInterstitial(const QString &)
{
    if (!m_initialised)
        return;
    m_interstitialReady = false;
    platform::timers().startOneShot(kInterstitialLoadMs, [this] { m_interstitialReady = true; });
}

void DesktopAdSdk::showInterstitial()
{
    if (!m_interstitialReady)
        return;
    m_interstitialReady = false;
    m_interstitialVisible = true;
    m_adIndex = (m_adIndex + 1) % 6;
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

}  // namespace blinkwerk
