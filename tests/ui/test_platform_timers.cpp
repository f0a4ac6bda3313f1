// The desktop one-shot timers on the real event loop.
#include "platform/Platform.h"

#include <QTest>
#include <gtest/gtest.h>

using blinkwerk::platform::QtTimers;

TEST(QtTimers, ACancelledTimerNeverFiresEvenWhenCancelledOutsideTheEventLoop)
{
    QtTimers timers;
    int fired = 0, kept = 0;
    const auto id = timers.startOneShot(0, [&] { ++fired; });
    timers.startOneShot(0, [&] { ++kept; });
    QTest::qSleep(20);  // both are due before the loop runs again
    timers.cancel(id);
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(kept, 1);
}

TEST(QtTimers, WaitsBeyondTheIntRangeDoNotFireAtOnce)
{
    QtTimers timers;
    int fired = 0;
    timers.startOneShot((qint64(1) << 40) + 5, [&] { ++fired; });
    timers.startOneShot(std::numeric_limits<qint64>::max(), [&] { ++fired; });
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
}
