// Adverts of the application object: the start of the adverts, the banner
// shift and the interstitial cycle in simulated time; and the desktop's
// house-advert SDK.

#include "platform/DesktopAdSdk.h"
#include "support/FakeAdSdk.h"
#include "support/Fakes.h"
#include "views/App_Template.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

// An app with fake services and a fake SDK; `start()` runs the creation-
// complete step, which starts the adverts.
struct AdvertRig {
    // The SDK is handed over after the app is built and before start() runs, because
    // creationComplete() is the step that sends the first requests to it.
    explicit AdvertRig(platform::OsKind os = platform::OsKind::Android)
        : device(QSize(1080, 1920), 440, QStringLiteral("de"), QStringLiteral("Android"), os)
    {
        platform::services().device = &device;
        app.setAdSdk(&sdk);
    }
    ~AdvertRig() { platform::services().device = nullptr; }

    // Host height H in layout units.
    void start(double hostHeight = 400)
    {
        // The time is taken before creationComplete(), which starts the first timer, so
        // runTo(60'000) means exactly 60 s after that timer was set.
        t0 = fakes.clock.now;
        app.creationComplete(hostHeight);
    }
    // Runs simulated time up to `ms` after the start of the adverts.
    void runTo(qint64 ms) { fakes.timers.advanceTo(t0 + ms); }
    qint64 elapsed() const { return fakes.clock.now - t0; }
    int shows() const { return sdk.count(QStringLiteral("showInterstitial")); }

    // The order of the members matters: `app` is declared after the fakes, the store and the SDK
    // it uses and is therefore destroyed before them, so its destructor can still reach them.
    FakePlatform fakes;
    platform::DesktopDevice device;
    TempStore store;
    FakeAdSdk sdk;
    App_Template app{*store};
    qint64 t0 = 0;
};

}  // namespace

TEST(AdvertStart, RequestsTheBannerAtTheTopMarginAndAnInterstitialOfThisSystem)
{
    struct Case {
        platform::OsKind os;
        QStringList calls;
    };
    // The top margin, 0.02 × 400 = 8, is turned into text because the fake SDK records its calls
    // as strings.
    const QString m = QString::number(0.02 * 400);
    const Case cases[] = {
        {platform::OsKind::Android,
         {"initialise", "showBanner " + App_Template::androidBannerID + " " + m,
          "cacheInterstitial " + App_Template::androidInterstitialID}},
        {platform::OsKind::IOS,
         {"initialise", "showBanner " + App_Template::iosBannerID + " " + m,
          "cacheInterstitial " + App_Template::iosInterstitialID}},
        {platform::OsKind::Other, {"initialise"}},
    };
    for (const Case &c : cases) {
        AdvertRig rig(c.os);
        rig.start(400);
        // Comparing the whole list checks the order as well as the content: initialise comes
        // first, and on an unknown system no request may follow it.
        EXPECT_EQ(rig.sdk.calls, c.calls) << int(c.os);
        EXPECT_EQ(rig.fakes.timers.pendingCount(), 1) << "the interstitial cycle runs on every system";
        // Without a banner request there is no size or position to look at.
        if (c.os != platform::OsKind::Other) {
            EXPECT_EQ(rig.sdk.lastBannerSize, AdSdk::BannerSize::Smart);
            EXPECT_EQ(rig.sdk.lastBannerPosition, AdSdk::BannerPosition::TopCenter);
        }
    }
}

TEST(AdvertStart, UnitIdentifiersAreDistinctAdUnitsOfOnePublisher)
{
    static const QRegularExpression unit(QStringLiteral("^ca-app-pub-(\\d{16})/\\d{10}$"));
    const QStringList ids = {App_Template::androidBannerID, App_Template::androidInterstitialID,
                             App_Template::iosBannerID, App_Template::iosInterstitialID};
    // The sets do the counting: one entry here means that all four identifiers carry the same
    // 16-digit publisher number, and four entries in the set of whole identifiers mean that no
    // unit was pasted in twice.
    QSet<QString> publishers;
    for (const QString &id : ids) {
        const auto match = unit.match(id);
        ASSERT_TRUE(match.hasMatch()) << id.toStdString();
        publishers.insert(match.captured(1));
    }
    EXPECT_EQ(publishers.size(), 1);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4);
}

TEST(AdvertStart, ASecondCreationCompleteChangesNothing)
{
    AdvertRig rig;
    rig.start(400);
    // The banner has to arrive before the second call; otherwise there would be no shift that the
    // call could undo, and the comparison of `y` would prove nothing.
    rig.sdk.deliverBanner(100);
    const double y = rig.app.appY();
    const QStringList calls = rig.sdk.calls;
    rig.app.creationComplete(400);
    EXPECT_EQ(rig.app.appY(), y) << "the banner shift stays";
    EXPECT_EQ(rig.sdk.calls, calls) << "the banner is requested once per launch";
    // A second pending timer would mean two interstitial cycles running side by side.
    EXPECT_EQ(rig.fakes.timers.pendingCount(), 1);
}

TEST(BannerShift, AppliesOnceForTheFirstPositiveHeight)
{
    AdvertRig rig;
    rig.sdk.screen = QSizeF(400, 800);  // S = 800, H = 400: k = 0.5
    rig.start(400);
    // 0.02 × 400, the top margin for the host height passed to start().
    const double m = 8;
    ASSERT_DOUBLE_EQ(rig.app.appY(), m);
    ASSERT_DOUBLE_EQ(rig.app.appHeight(), 400 - m);
    int frameChanges = 0;
    QObject::connect(&rig.app, &App_Template::frameChanged, [&] { ++frameChanges; });

    // NaN needs its own case because every ordered comparison with it is false: a test for `height
    // <= 0` would let it through and spoil the frame for good. None of the three values may use up
    // the one shift, which is why the flag is checked as well.
    for (double nothing : {0.0, -20.0, std::nan("")}) {
        rig.sdk.deliverBanner(nothing);
        EXPECT_DOUBLE_EQ(rig.app.appY(), m) << nothing;
        EXPECT_FALSE(rig.app.hoeheAngepasst) << nothing;
    }
    EXPECT_EQ(frameChanges, 0);

    // 100 points × 0.5 = 50 layout units, so the frame starts at 58 and is 400 - 58 = 342 high.
    // Position and height change together under one signal.
    rig.sdk.deliverBanner(100);
    EXPECT_DOUBLE_EQ(rig.app.appY(), m + 50);
    EXPECT_DOUBLE_EQ(rig.app.appHeight(), 400 - m - 50);
    EXPECT_TRUE(rig.app.hoeheAngepasst);
    EXPECT_EQ(frameChanges, 1);

    // Later reports are ignored, whether equal, larger or zero: 250 would otherwise move the frame
    // by 125 while the user is reading.
    for (double later : {100.0, 250.0, 0.0}) {
        rig.sdk.deliverBanner(later);
        EXPECT_DOUBLE_EQ(rig.app.appY(), m + 50) << later;
        EXPECT_DOUBLE_EQ(rig.app.appHeight(), 400 - m - 50) << later;
    }
    EXPECT_EQ(frameChanges, 1);
}

TEST(InterstitialCycle, ReadyAtTheFirstCheckShowsAt60sAndChecksAgain120sAfterTheDismissal)
{
    AdvertRig rig;
    rig.sdk.ready = true;
    rig.start();
    rig.runTo(59'999);
    EXPECT_EQ(rig.shows(), 0);
    rig.runTo(60'000);
    ASSERT_EQ(rig.shows(), 1);
    // The cycle stops here and is set going again by the dismissal alone. If that report did not
    // come, no further interstitial would be checked for.
    EXPECT_EQ(rig.fakes.timers.pendingCount(), 0) << "no timer while the interstitial is on screen";

    rig.runTo(95'000);  // the user looks at it for 35 s
    // Emptying the record does two things: the next comparison sees only what the dismissal
    // causes, and shows() counts from 0 again for the second round.
    rig.sdk.calls.clear();
    rig.sdk.dismiss();
    EXPECT_EQ(rig.sdk.calls, QStringList{"cacheInterstitial " + App_Template::androidInterstitialID});
    EXPECT_EQ(rig.fakes.timers.pendingCount(), 1);

    rig.sdk.ready = true;
    // The 120 s run from the dismissal at 95 s, not from the show at 60 s, so the next check is
    // due at 215 s. One millisecond earlier nothing may appear.
    rig.runTo(95'000 + 119'999);
    EXPECT_EQ(rig.shows(), 0);
    rig.runTo(95'000 + 120'000);
    EXPECT_EQ(rig.shows(), 1);
}

TEST(InterstitialCycle, ReadyBetween70And80sShowsAtTheSecondRetry)
{
    AdvertRig rig;
    rig.start();
    rig.runTo(75'000);
    EXPECT_EQ(rig.sdk.count("isInterstitialReady"), 2) << "checked at 60 s and 70 s";
    // Becoming ready triggers nothing by itself. The app asks at 60, 70 and 80 s, so an
    // interstitial that is ready at 75 s waits 5 s for the third question.
    rig.sdk.ready = true;
    rig.runTo(79'999);
    EXPECT_EQ(rig.shows(), 0);
    rig.runTo(80'000);
    EXPECT_EQ(rig.shows(), 1);
    EXPECT_EQ(rig.sdk.count("isInterstitialReady"), 3);
}

TEST(InterstitialCycle, NeverReadyRetriesEvery10sWithoutEnd)
{
    AdvertRig rig(platform::OsKind::Other);
    rig.start();
    // One check at 60 s and 100 retries at 10 s intervals make 101. On a system without an
    // interstitial unit nothing is ever requested, yet the cycle keeps asking.
    rig.runTo(60'000 + 100 * 10'000);
    EXPECT_EQ(rig.sdk.count("isInterstitialReady"), 101);
    EXPECT_EQ(rig.shows(), 0);
    EXPECT_EQ(rig.sdk.count("cacheInterstitial"), 0);
    EXPECT_EQ(rig.fakes.timers.pendingCount(), 1);
}

TEST(InterstitialCycle, AtMostOneTimerIsPendingAtAnyTime)
{
    AdvertRig rig;
    rig.start();
    int maxPending = rig.fakes.timers.pendingCount();
    // Called after every action that may set or cancel a timer, so that a second timer is noticed
    // even if it is gone again by the end of the run.
    const auto watch = [&] { maxPending = std::max(maxPending, rig.fakes.timers.pendingCount()); };
    // A long, irregular run: readiness flips, the user dismisses at odd
    // moments, and the handlers are also entered out of turn.
    for (int step = 1; step <= 400; ++step) {
        rig.sdk.ready = step % 7 == 0 || step % 11 == 0;
        // The steps last from 3.0 to 9.8 s, each shorter than the 10 s retry, so a single step
        // cannot pass over two checks unseen.
        rig.fakes.timers.advanceBy(3'000 + (step % 5) * 1'700);
        watch();
        if (rig.sdk.showing && step % 3 == 0) {
            rig.sdk.dismiss();
            watch();
        }
        // At steps 97, 194, 291 and 388 the handlers run although no timer expired and perhaps no
        // interstitial is open. They have to replace the pending timer; adding one would double
        // the cycle.
        if (step % 97 == 0) {
            rig.app.timerErreichtInterstitial();
            watch();
            rig.app.onInterstitialDismiss();
            watch();
        }
    }
    EXPECT_EQ(maxPending, 1);
    // A run that hardly showed anything would also keep to one timer, so the limit above counts
    // only together with a minimum of shows.
    EXPECT_GT(rig.shows(), 5) << "the run did exercise the cycle";
}

TEST(InterstitialCycle, AnAppThatEndsLeavesNoTimerBehind)
{
    // Built by hand instead of with the rig, because the app has to end in the inner block while
    // the clock, the timers and the SDK live on to be examined.
    FakePlatform fakes;
    platform::DesktopDevice device(QSize(1080, 1920), 440, "de", "Android", platform::OsKind::Android);
    platform::services().device = &device;
    TempStore store;
    FakeAdSdk sdk;
    {
        App_Template app(*store);
        app.setAdSdk(&sdk);
        app.creationComplete(400);
        ASSERT_EQ(fakes.timers.pendingCount(), 1);
    }
    EXPECT_EQ(fakes.timers.pendingCount(), 0);
    fakes.timers.advanceBy(600'000);  // would call into the ended app
    platform::services().device = nullptr;
}

// ---- the desktop's house adverts -----------------------------------------

namespace {
// The SDK and the device get the same pixels and density; the conversion between SDK points and
// layout units agrees only if they do. `sdk` is declared last and is destroyed first, while the
// fake timers still exist.
struct DesktopRig {
    explicit DesktopRig(QSize pixels = {1080, 1920}, double dpi = 440)
        : device(pixels, dpi, "de", "Android (Test)", platform::OsKind::Android), sdk(pixels, dpi)
    {
        platform::services().device = &device;
    }
    ~DesktopRig() { platform::services().device = nullptr; }
    FakePlatform fakes;
    platform::DesktopDevice device;
    DesktopAdSdk sdk;
};
}  // namespace

TEST(DesktopAdSdk, BannerArrivesAfterAShortDelayWithTheHeightOfASmartBanner)
{
    struct Case {
        QSize pixels;
        double dpi;
        double points;
    };
    // The banner height follows from the screen height in points, pixels × 160 / dpi: 1920 at 440
    // dpi is about 698 points and gives 50, 2048 at 264 dpi about 1241 and gives 90, 320 at 160
    // dpi is 320 and gives 32.
    for (const Case &c : {Case{{1080, 1920}, 440, 50}, Case{{1536, 2048}, 264, 90}, Case{{240, 320}, 160, 32}}) {
        DesktopRig rig(c.pixels, c.dpi);
        // A negative start value cannot be mistaken for a height that was reported.
        double received = -1;
        rig.sdk.setBannerReceivedHandler([&](double h) { received = h; });
        rig.sdk.initialise();
        rig.sdk.showBanner("unit", AdSdk::BannerSize::Smart, AdSdk::BannerPosition::TopCenter, 12);
        EXPECT_FALSE(rig.sdk.bannerVisible());
        rig.fakes.timers.advanceBy(DesktopAdSdk::kBannerDelayMs);
        EXPECT_TRUE(rig.sdk.bannerVisible());
        EXPECT_EQ(received, c.points) << c.pixels.width();
        EXPECT_DOUBLE_EQ(rig.sdk.bannerOffset(), 12);
        EXPECT_DOUBLE_EQ(rig.sdk.screenSize().height(), c.pixels.height() * 160.0 / c.dpi);
    }
}

TEST(DesktopAdSdk, NothingHappensBeforeInitialise)
{
    DesktopRig rig;
    bool received = false;
    rig.sdk.setBannerReceivedHandler([&](double) { received = true; });
    // Requests made before initialise() are dropped, not queued: even after 10 s no banner is
    // reported and no interstitial is ready.
    rig.sdk.showBanner("unit", AdSdk::BannerSize::Smart, AdSdk::BannerPosition::TopCenter, 0);
    rig.sdk.cacheInterstitial("unit");
    rig.fakes.timers.advanceBy(10'000);
    EXPECT_FALSE(received);
    EXPECT_FALSE(rig.sdk.isInterstitialReady());
}

TEST(DesktopAdSdk, InterstitialLoadsShowsAndReportsItsDismissal)
{
    DesktopRig rig;
    int dismissed = 0;
    rig.sdk.setInterstitialDismissedHandler([&] { ++dismissed; });
    rig.sdk.initialise();
    // Showing without a loaded interstitial has no effect and also reports no dismissal; the count
    // of 1 at the end covers this call too.
    rig.sdk.showInterstitial();
    EXPECT_FALSE(rig.sdk.interstitialVisible()) << "nothing loaded yet";
    rig.sdk.cacheInterstitial("unit");
    rig.fakes.timers.advanceBy(DesktopAdSdk::kInterstitialLoadMs - 1);
    EXPECT_FALSE(rig.sdk.isInterstitialReady());
    rig.fakes.timers.advanceBy(1);
    ASSERT_TRUE(rig.sdk.isInterstitialReady());

    rig.sdk.showInterstitial();
    EXPECT_TRUE(rig.sdk.interstitialVisible());
    EXPECT_FALSE(rig.sdk.isInterstitialReady()) << "an interstitial is shown once";
    EXPECT_NE(rig.sdk.interstitialAd().value("appId"), rig.sdk.bannerAd().value("appId"));
    // The second call finds nothing open and must stay silent. A second report would request
    // another interstitial and restart the app's waiting time.
    rig.sdk.dismissInterstitial();
    rig.sdk.dismissInterstitial();
    EXPECT_FALSE(rig.sdk.interstitialVisible());
    EXPECT_EQ(dismissed, 1);
}

TEST(DesktopAdSdk, AnSdkThatEndsLeavesNoTimerBehind)
{
    FakePlatform fakes;
    {
        DesktopAdSdk sdk(QSize(1080, 1920), 440);
        sdk.initialise();
        sdk.showBanner("unit", AdSdk::BannerSize::Smart, AdSdk::BannerPosition::TopCenter, 0);
        sdk.cacheInterstitial("unit");
        // One timer for the banner and one for the interstitial. Both have to be pending here,
        // otherwise the zero after the block would say nothing about the destructor.
        EXPECT_EQ(fakes.timers.pendingCount(), 2);
    }
    EXPECT_EQ(fakes.timers.pendingCount(), 0);
}

TEST(DesktopAdSdk, HouseAdvertsAreTheMakersSixAppsAndOpenTheirStorePages)
{
    DesktopRig rig;
    const QVariantList ads = DesktopAdSdk::houseAds();
    QStringList names;
    for (const QVariant &v : ads) {
        const QVariantMap ad = v.toMap();
        names << ad.value("name").toString();
        EXPECT_FALSE(ad.value("picture").toString().isEmpty()) << ad.value("name").toString().toStdString();
        EXPECT_FALSE(ad.value("slogan").toString().isEmpty());
    }
    EXPECT_EQ(names, QStringList({"Fleckenfuchs", "Wäschewissen", "Gartenglück", "Kochfibel", "Vorratsheld",
                                  "Pflanzenpuls"}));
    // The short identifier is looked up among the house adverts; this one belongs to the second
    // app in the list, and its store page is what must be opened.
    rig.sdk.openAdvert("WAWI");
    ASSERT_EQ(rig.fakes.urls.opened.size(), 1);
    EXPECT_TRUE(rig.fakes.urls.opened.first().endsWith("example.fendrami.waeschewissen.ad"))
        << rig.fakes.urls.opened.first().toStdString();
}

TEST(DesktopAdSdk, TheBannerShiftUncoversExactlyTheDrawnBanner)
{
    // The app's frame moves down by the banner's height converted from the
    // SDK's points into the app's layout units; in pixels that must equal
    // the banner the window draws.
    for (auto [pixels, dpi] : {std::pair{QSize(1080, 1920), 440.0}, std::pair{QSize(1536, 2048), 264.0}}) {
        DesktopRig rig(pixels, dpi);
        TempStore store;
        App_Template app(*store);
        app.setAdSdk(&rig.sdk);
        // Pixels per layout unit, since 320 dpi is the density at which both are equal. At 440 dpi
        // it is 1.375, so 1920 pixels make about 1396 units.
        const double lu = dpi / 320.0;
        app.creationComplete(pixels.height() / lu);
        const double before = app.appY();
        rig.fakes.timers.advanceBy(DesktopAdSdk::kBannerDelayMs);
        // On the phone a banner of 50 points is 50 × 440 / 160 = 137.5 pixels high, so the frame
        // has to move by 137.5 / 1.375 = 100 units. Only the difference counts, because the top
        // margin is already part of appY() before the banner arrives.
        const double shiftPixels = (app.appY() - before) * lu;
        EXPECT_NEAR(shiftPixels, rig.sdk.bannerHeightFraction() * pixels.height(), 1e-6);
        EXPECT_NEAR(rig.sdk.bannerOffset() * lu, 0.02 * pixels.height(), 1e-6);
    }
}
