// Keeping the screen on while a tip is open.

#include "views/ScreenOnWhileReading.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
struct Fixture {
    FakePlatform platform;
    RecordingScreenKeeper keeper;
    ScreenOnWhileReading screenOn{keeper, platform.timers};
    int tipA = 0, tipB = 0;
};
}  // namespace

TEST(ScreenOn, TakenWhileATipIsShownAndReleasedWhenLeft)
{
    Fixture f;
    f.screenOn.tipShown(&f.tipA);
    EXPECT_TRUE(f.keeper.held);
    // Tip B pushed over A: B shows before A hides; the screen stays on.
    f.screenOn.tipShown(&f.tipB);
    f.screenOn.tipHidden(&f.tipA);
    EXPECT_TRUE(f.keeper.held);
    f.screenOn.tipHidden(&f.tipB);
    EXPECT_FALSE(f.keeper.held);
    EXPECT_EQ(f.keeper.calls, QStringList({"acquire", "release"}));
    EXPECT_EQ(f.platform.timers.pendingCount(), 0);
}

TEST(ScreenOn, BackgroundReleasesAndTheFrontTakesAgain)
{
    Fixture f;
    f.screenOn.tipShown(&f.tipA);
    f.screenOn.setForeground(false);
    EXPECT_FALSE(f.keeper.held);
    f.screenOn.tipShown(&f.tipB);  // shown while in the background: not taken
    EXPECT_FALSE(f.keeper.held);
    f.screenOn.setForeground(true);
    EXPECT_TRUE(f.keeper.held);
    f.screenOn.tipHidden(&f.tipA);
    f.screenOn.tipHidden(&f.tipB);
    f.screenOn.setForeground(false);
    f.screenOn.setForeground(true);  // no tip: nothing taken
    EXPECT_EQ(f.keeper.calls, QStringList({"acquire", "release", "acquire", "release"}));
}

TEST(ScreenOn, ReleasedAfterThirtyMinutesCountedFromTheLastTip)
{
    Fixture f;
    f.screenOn.tipShown(&f.tipA);
    f.platform.timers.advanceBy(20 * 60 * 1000);
    f.screenOn.tipShown(&f.tipB);  // the next tip starts the half hour anew
    f.screenOn.tipHidden(&f.tipA);
    f.platform.timers.advanceBy(30 * 60 * 1000 - 1);
    EXPECT_TRUE(f.keeper.held);
    f.platform.timers.advanceBy(1);
    EXPECT_FALSE(f.keeper.held);
    f.screenOn.tipHidden(&f.tipB);
    EXPECT_EQ(f.keeper.calls, QStringList({"acquire", "release"}));
}

TEST(ScreenOn, OnlyTipsCount)
{
    TempStore s;
    EXPECT_TRUE(ScreenOnWhileReading::isTip(ViewHandler::gibKopf("Backofen mit Natron reinigen", *s)));
    for (const char *id : {"Startseite", "Merkliste", "Impressum", "weitereFendramiApps", "Gibt es nicht"})
        EXPECT_FALSE(ScreenOnWhileReading::isTip(ViewHandler::gibKopf(id, *s))) << id;
}
