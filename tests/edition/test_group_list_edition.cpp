// The no-ads button of the group lists depends on the edition; this file is
// built once per edition.

#include "Content/ViewHandler.h"
#include "support/Fakes.h"
#include "support/Screens.h"
#include "views/ViewsInGruppe.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
const bool kAd = QStringLiteral(BLINKWERK_TEST_EDITION) == QLatin1String("AD");
}

TEST(GroupListEdition, NoAdsButtonOnEveryBuiltInListOnlyInTheAdEdition)
{
    TempStore store;
    ScreenContext context(*store);
    const RecordList groups = ViewHandler::gibAlleViewGruppen(ViewHandler::keineSortierung, *store);
    ASSERT_EQ(groups.size(), 9);
    for (const Record &group : groups) {
        const QString id = rec::text(group, "ViewGruppeID");
        auto screen = buildScreen<ViewsInGruppe>(context, Record{{"ViewGruppeID", id}});
        EXPECT_EQ(screen->noAdsSichtbar(), kAd) << id.toStdString();
    }
    // A group the catalogue does not know has no NoAds field at all.
    auto unknown = buildScreen<ViewsInGruppe>(context, Record{{"ViewGruppeID", "GibtEsNicht"}});
    EXPECT_EQ(unknown->noAdsSichtbar(), kAd);
}
