// Store links and the more-apps page depend on the edition; this file is
// built once per edition.

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace blinkwerk;

namespace {
const QString kEdition = QStringLiteral(BLINKWERK_TEST_EDITION);
QString url(const QString &kind, const char *manufacturer)
{
    return ToolKit::gibAppURL(kind, QLatin1String(manufacturer)).value("appURL").toString();
}
// Gives the first row with this AppID, or an empty record when there is none, which the caller has
// to check before reading identifiers from it.
Record row(const char *code)
{
    for (const Record &r : ToolKit::appLinkID())
        if (r.value("AppID").toString() == QLatin1String(code))
            return r;
    return {};
}
}  // namespace

TEST(Edition, IsTheBuildConstant) { EXPECT_EQ(MetadatenHandler::appVersion(), kEdition); }

TEST(Edition, ThisAppLinksToItsOwnEdition)
{
    // Anything other than "FULL" and "LITE" falls through to the AD identifier, here and for Apple
    // below.
    const QString android = kEdition == "FULL" ? MetadatenHandler::dieseAppID()
                            : kEdition == "LITE" ? MetadatenHandler::dieseAppLiteID()
                                                 : MetadatenHandler::dieseAppADID();
    const QString apple = kEdition == "FULL" ? MetadatenHandler::dieseAppAppleID()
                          : kEdition == "LITE" ? MetadatenHandler::dieseAppLiteAppleID()
                                               : MetadatenHandler::dieseAppADAppleID();
    EXPECT_EQ(url("DieseApp", "Android"), ToolKit::GooglePlayBasisURL + android);
    EXPECT_EQ(url("DieseApp", "iPhone"), ToolKit::AppleBasisURL + apple);
    // The no-ads button always leads to the full edition.
    EXPECT_EQ(url("DieseApp_FULL", "Android"), ToolKit::GooglePlayBasisURL + MetadatenHandler::dieseAppID());
}

// From FULL a sibling link leads to the sibling's full edition. From the other two it leads to the
// lite edition if the sibling has one, else to its AD edition.
TEST(Edition, SiblingAppsLeadToFullFromFullElseToLiteOrAd)
{
    for (const char *code : {"FLFU", "WAWI"}) {
        const Record r = row(code);
        ASSERT_FALSE(r.isEmpty()) << code;
        // SkuLite alone decides for both stores: a row with a SkuLite is expected to use
        // AppleIDLite as well, and a row without one uses SkuAD and AppleIDAD.
        const bool lite = !r.value("SkuLite").toString().isEmpty();
        QString sku, apple;
        if (kEdition == "FULL") {
            sku = r.value("SkuFull").toString();
            apple = r.value("AppleIDFull").toString();
        } else {
            sku = r.value(lite ? "SkuLite" : "SkuAD").toString();
            apple = r.value(lite ? "AppleIDLite" : "AppleIDAD").toString();
        }
        EXPECT_EQ(url(code, "Android"), ToolKit::GooglePlayBasisURL + sku) << code;
        EXPECT_EQ(url(code, "iPhone"), ToolKit::AppleBasisURL + apple) << code;
    }
}

TEST(Edition, MoreAppsPage)
{
    // LITE shares the AD address; only the edition inside utm_content tells them apart, so a LITE
    // build ends in "TAVO_LITE_Goo".
    const QString base = kEdition == "FULL" ? MetadatenHandler::urlFendramiAppsFULL : MetadatenHandler::urlFendramiAppsAD;
    EXPECT_EQ(MetadatenHandler::gibUrlFendramiApps("Android"),
              base + "?utm_source=APP&utm_medium=TAVO&utm_content=TAVO_" + kEdition + "_Goo");
}

// Every edition rates only through an address with its own identifier in it:
// an edition without identifiers opens nothing and stays unrated.
TEST(Edition, RateButtonOpensOnlyThisEditionsOwnPage)
{
    // Six different values, so that a link built from another edition's or the other store's
    // identifier shows up as a wrong address.
    MetadatenHandler::DieseAppIDs ids{"full.id", "111", "ad.id", "222", "lite.id", "333"};
    // Points into ids and not into the copy made below, so it still names the expected identifier
    // after the copy's field has been cleared.
    QString *own = kEdition == "FULL" ? &ids.full : kEdition == "LITE" ? &ids.lite : &ids.ad;
    for (bool withId : {true, false}) {
        SCOPED_TRACE(withId);
        MetadatenHandler::DieseAppIDs installed = ids;
        // Clears only the identifier of the edition being built. The other two stay filled, so
        // falling back to one of them would open an address and fail the test.
        if (!withId)
            (kEdition == "FULL" ? installed.full : kEdition == "LITE" ? installed.lite : installed.ad).clear();
        MetadatenHandler::ScopedDieseAppIDs scoped(installed);
        blinkwerk::testing::FakePlatform fake;
        blinkwerk::testing::TempStore s;
        // With an identifier the call succeeds, marks the app as rated and opens one address, for
        // example the base plus "lite.id" in LITE. Without one all three stay negative. Store and
        // fake are new in each pass, so the first result cannot leak into the second.
        EXPECT_EQ(BewertungsHandler::bewerteApp(*s, "Android"), withId);
        EXPECT_EQ(BewertungsHandler::istAppBewertet(*s), withId);
        EXPECT_EQ(fake.urls.opened, withId ? QStringList{ToolKit::GooglePlayBasisURL + *own} : QStringList{});
    }
}
