#pragma once
// The operations the app takes from an advertising network's SDK, and no
// more. A phone build wraps the network's SDK in an implementation of this
// interface; the desktop build ships one that shows house adverts
// (DesktopAdSdk); tests use a fake that records the calls.
//
// Every call and every notice happens on the UI thread.

#include <QSizeF>
#include <QString>
#include <functional>

namespace blinkwerk {

class AdSdk {
public:
    // The only banner the app asks for: the full width of the screen, with
    // the height the network chooses for it.
    enum class BannerSize { Smart };
    enum class BannerPosition { TopCenter };

    virtual ~AdSdk() = default;

    // Starts the SDK with its default options; the calls below need it.
    virtual void initialise() = 0;
    // Requests a banner at `position`, moved down by `verticalOffset`
    // (layout units of the app). The banner-received notice follows when a
    // banner has arrived.
    virtual void showBanner(const QString &unitId, BannerSize size, BannerPosition position,
                            double verticalOffset) = 0;
    // Loads an interstitial in the background.
    virtual void cacheInterstitial(const QString &unitId) = 0;
    // True when a loaded interstitial can be shown.
    virtual bool isInterstitialReady() const = 0;
    // Covers the screen with the loaded interstitial until the user
    // dismisses it; then the interstitial-dismissed notice follows.
    virtual void showInterstitial() = 0;
    // The screen's size in the SDK's own units (the banner height of the
    // banner-received notice is in the same units).
    virtual QSizeF screenSize() const = 0;

    // Notices. Each has one handler; setting it again replaces it, an empty
    // function removes it.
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
