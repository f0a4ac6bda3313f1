#pragma once
// The operations the app takes from an advertising network's SDK. A phone
// build wraps the network's SDK in an implementation of this interface; the
// desktop build ships one that shows house adverts (DesktopAdSdk).

#include <QSizeF>
#include <QString>
#include <functional>

namespace blinkwerk {

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void initialise() = 0;
    // A full-width banner at the top centre, moved down by `verticalOffset`
    // (layout units). The banner-received notice follows when it arrives.
    virtual void showBanner(const QString &unitId, double verticalOffset) = 0;
    // Loads an interstitial in the background.
    virtual void cacheInterstitial(const QString &unitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    // Covers the screen until the user dismisses it; then the dismissed
    // notice follows.
    virtual void showInterstitial() = 0;
    // The screen's size in the SDK's own units.
    virtual QSizeF screenSize() const = 0;

    // Notices. Each has one handler; setting it again replaces it.
    void setBannerReceivedHandler(std::function<void(double height)> h) { m_bannerReceived = std::move(h); }
    void setInterstitialDismissedHandler(std::function<void()> h) { m_dismissed = std::move(h); }

protected:
    void notifyBannerReceived(double height)
    {
        if (m_bannerReceived)
            m_bannerReceived(height);
    }
    void notifyInterstitialDismissed()
    {
        if (m_dismissed)
            m_dismissed();
    }

private:
    std::function<void(double)> m_bannerReceived;
    std::function<void()> m_dismissed;
};

}  // namespace blinkwerk
