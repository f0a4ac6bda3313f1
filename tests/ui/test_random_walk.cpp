// The seeded random walk on the real window (see RandomWalk.h): a few
// thousand steps with a restart every few hundred, on a phone and a tablet.
// BLINKWERK_WALK_STEPS and BLINKWERK_WALK_SEED make it a soak run.

#include "RandomWalk.h"

#include <gtest/gtest.h>

using namespace blinkwerk::testing;

namespace {
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}
}  // namespace

class RandomWalkUi : public ::testing::TestWithParam<Screen> {};

TEST_P(RandomWalkUi, NothingTheUserDidIsLostOrDrawnOtherwiseThanStored)
{
    UiHarness ui(GetParam());
    ui.acceptNoticeUpFront();
    const unsigned seed = unsigned(envInt("BLINKWERK_WALK_SEED", 20261224));
    const int steps = envInt("BLINKWERK_WALK_STEPS", 1500);
    RandomWalk walk(ui, seed);
    const WalkFigures f = walk.run(steps, 250);
    std::printf("walk seed %u: %d steps, %d restarts, %d ticks, %d stars, %d notes, %d opened, %d back, %d tabs, "
                "%d scrolls\n",
                seed, f.steps, f.restarts, f.ticks, f.stars, f.notes, f.opened, f.backs, f.tabs, f.scrolls);
    // Every screen follows the store, covered ones and other tabs included.
    EXPECT_EQ(f.staleDrawn, 0) << "a screen still drew a value changed on another screen; first: "
                               << f.firstStale.toStdString();
    EXPECT_TRUE(f.problems.isEmpty()) << f.problems.join('\n').toStdString();
    EXPECT_EQ(f.steps, steps);
    // The walk did reach the screens it checks.
    EXPECT_GT(f.ticks, 0);
    EXPECT_GT(f.stars, 0);
    EXPECT_GT(f.notes, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, RandomWalkUi, ::testing::Values(Screen::phone(), Screen::tablet()),
                         [](const auto &info) { return info.index == 0 ? "Phone" : "Tablet"; });
