// What the edition decides about adverts: "FULL" has none, "AD" and "LITE"
// show banner and interstitials, only "AD" keeps the no-ads button. Built
// once per edition.

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "support/FakeAdSdk.h"
#include "support/Fakes.h"
#include "views/App_Template.h"
#include "views/ScreenContext.h"
#include "views/ScreenHost.h"
#include "views/StandardView.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
const QString kEdition = QStringLiteral(BLINKWERK_TEST_EDITION);

// Member order matters: the fakes are in place before the app is built, and the app is destroyed
// before the store and SDK it was given. The device and SDK are set in the constructor body, which
// runs after App_Template has been constructed.
struct EditionRig {
    explicit EditionRig(const char *manufacturer = "Android")
        : device(QSize(1080, 1920), 440, "de", manufacturer, platform::OsKind::Android)
    {
        platform::services().device = &device;
        app.setAdSdk(&sdk);
    }
    // The body runs before the members go, so the global pointer is cleared while the device still
    // exists. The fakes, declared first, are destroyed last and then put the earlier services
    // back.
    ~EditionRig() { platform::services().device = nullptr; }
    FakePlatform fakes;
    platform::DesktopDevice device;
    TempStore store;
    FakeAdSdk sdk;
    App_Template app{*store};
};
}  // namespace

TEST(AdvertEdition, AdvertsRunExceptInFullWhileTheTopMarginIsAlwaysReserved)
{
    EditionRig rig;
    rig.sdk.ready = true;
    rig.app.creationComplete(500);
    // The margin of 10 is taken off the height: 500 - 10 = 490, in every edition.
    EXPECT_DOUBLE_EQ(rig.app.appY(), 10);
    EXPECT_DOUBLE_EQ(rig.app.appHeight(), 490);

    // A banner notice and a long run of time, whatever the SDK would do.
    rig.sdk.deliverBanner(100);
    // Only simulated time passes: timers due within this minute fire here, in time order.
    rig.fakes.timers.advanceBy(60'000);
    if (rig.sdk.showing)
        rig.sdk.dismiss();
    // The fake clears ready when it shows an interstitial, so it is set again to let a second one
    // appear.
    rig.sdk.ready = true;
    rig.fakes.timers.advanceBy(300'000);

    if (kEdition == "FULL") {
        EXPECT_TRUE(rig.sdk.calls.isEmpty()) << rig.sdk.calls.join(", ").toStdString();
        EXPECT_EQ(rig.fakes.timers.pendingCount(), 0);
        EXPECT_DOUBLE_EQ(rig.app.appY(), 10) << "no banner shift without adverts";
    } else {
        // count() compares prefixes, so the offset that the fake appends after the unit id does
        // not matter here.
        EXPECT_EQ(rig.sdk.count("showBanner " + App_Template::androidBannerID), 1);
        EXPECT_GE(rig.sdk.count("showInterstitial"), 2);
        EXPECT_GT(rig.app.appY(), 10);
    }
}

TEST(AdvertEdition, NoAdsButtonOnlyInAdAndNotForAnEmptyNoAdsField)
{
    struct Case {
        Record record;
        bool keptInAd;
    };
    // A missing field and an empty one differ: without NoAds the button stays, with NoAds set to
    // "" it goes. The flag applies to "AD" alone; in the other editions each case expects false.
    const Case cases[] = {
        {Record{{"NoAds", "x"}}, true},
        {Record{{"NoAds", "ja"}}, true},
        {Record{}, true},  // e.g. the empty header of an unknown entry
        {Record{{"ViewID", "Startseite"}}, true},
        {Record{{"NoAds", ""}}, false},
    };
    int i = 0;
    for (const Case &c : cases) {
        const bool expected = kEdition == "AD" && c.keptInAd;
        EXPECT_EQ(App_Template::behaeltNoAdsButton(c.record), expected) << "case " << i++;
    }
}

TEST(AdvertEdition, NoAdsButtonOpensThePaidEditionsStorePage)
{
    // Each manufacturer gets a rig of its own, so the list of opened addresses starts empty and
    // must hold exactly one.
    for (const char *manufacturer : {"Android", "iPhone"}) {
        EditionRig rig(manufacturer);
        App_Template::oeffneNoAdsSeite();
        ASSERT_EQ(rig.fakes.urls.opened.size(), 1) << manufacturer;
        const QString expected = QLatin1String(manufacturer) == "Android"
                                     ? ToolKit::GooglePlayBasisURL + MetadatenHandler::dieseAppID()
                                     : ToolKit::AppleBasisURL + MetadatenHandler::dieseAppAppleID();
        EXPECT_EQ(rig.fakes.urls.opened.first(), expected);
        EXPECT_FALSE(rig.store->hasPending()) << "nothing is stored";
    }
}

TEST(AdvertEdition, ContentScreenOfAnUnknownEntryKeepsTheNoAdsButtonOnlyInAd)
{
    // Through the content screen itself: its empty header has no NoAds
    // field, so only the edition decides.
    struct NoStack final : ScreenHost {
        void pushScreen(ScreenKind, const Record &) override {}
        void popScreen() override {}
        void popToFirstScreen() override {}
    } stack;
    EditionRig rig;
    ScreenContext context(*rig.store);
    rig.store->setAndSave("startNummer", "1");
    DesignHandler::speicherGeraeteklasse(*rig.store, "telefon");
    StandardView view;
    view.setContext(&context);
    view.setScreenHost(&stack);
    view.setNavigationRecord(QVariantMap{{"ViewID", "GibtEsNicht"}});
    view.erstelle();
    // Makes sure the ViewID really was unknown; with a filled header the checks below would test
    // something else.
    ASSERT_TRUE(view.viewKopf().isEmpty());
    EXPECT_EQ(view.hasButton(StandardView::Button::NoAds), kEdition == "AD");
    // Ties the drawn button to the rule itself: the empty header is the Record{} case of the table
    // test above.
    EXPECT_EQ(view.hasButton(StandardView::Button::NoAds), App_Template::behaeltNoAdsButton(view.viewKopf()));
}
