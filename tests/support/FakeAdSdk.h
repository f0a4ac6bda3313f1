#pragma once
// An advert SDK for tests: records every call in order and lets the test
// decide when a banner arrives, when an interstitial is ready and when the
// user dismisses it.

#include "platform/AdSdk.h"

#include <QStringList>

namespace blinkwerk::testing {

class FakeAdSdk final : public AdSdk {
public:
    // "initialise", "showBanner <unit> <offset>", "cacheInterstitial <unit>",
    // "isInterstitialReady", "showInterstitial", "screenSize".
    mutable QStringList calls;
    QSizeF screen{400, 800};
    bool ready = false;
    bool showing = false;
    BannerSize lastBannerSize{};
    BannerPosition lastBannerPosition{};

    void initialise() override { calls << QStringLiteral("initialise"); }
    void showBanner(const QString &unitId, BannerSize size, BannerPosition position, double offset) override
    {
        lastBannerSize = size;
        lastBannerPosition = position;
        calls << QStringLiteral("showBanner %1 %2").arg(unitId).arg(offset);
    }
    void cacheInterstitial(const QString &unitId) override { calls << QStringLiteral("cacheInterstitial ") + unitId; }
    bool isInterstitialReady() const override
    {
        calls << QStringLiteral("isInterstitialReady");
        return ready;
    }
    void showInterstitial() override
    {
        calls << QStringLiteral("showInterstitial");
        if (ready) {
            ready = false;
            showing = true;
        }
    }
    QSizeF screenSize() const override
    {
        calls << QStringLiteral("screenSize");
        return screen;
    }

    // The network delivers a banner of this height (SDK units).
    void deliverBanner(double height) { notifyBannerReceived(height); }
    // The user closes the interstitial on screen.
    void dismiss()
    {
        showing = false;
        notifyInterstitialDismissed();
    }
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &c : calls)
            n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

}  // namespace blinkwerk::testing
