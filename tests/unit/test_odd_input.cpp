// Odd stored values and device reports: the sound answer instead of a blank
// screen, a tablet phone, a wrapped counter or a broken order.

#include "Content/BewertungsHandler.h"
#include "Content/DesignHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "support/Fakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace blinkwerk;
using blinkwerk::testing::FakePlatform;
using blinkwerk::testing::TempStore;

namespace {
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
}  // namespace

// The first two rows are the valid ones: 1080 / 440 is about 2.5 inches on the short side, 1536 /
// 264 about 5.8, so they fall into different classes. Each later row spoils one input. Infinity
// needs its own row because it passes a plain greater-than-zero test, and NaN because it compares
// false with every number.
TEST(OddInput, AnUnusableDensityOrSizeGivesThePhoneClass)
{
    const struct {
        QSize pixels;
        double dpi;
        const char *expected;
    } cases[] = {
        {{1080, 1920}, 440, "telefon"},
        {{1536, 2048}, 264, "tablet"},
        {{1080, 1920}, 0, "telefon"},
        {{1080, 1920}, -320, "telefon"},
        {{1080, 1920}, std::nan(""), "telefon"},
        {{1080, 1920}, std::numeric_limits<double>::infinity(), "telefon"},
        {{0, 0}, 440, "telefon"},
        {{-1536, 2048}, 264, "telefon"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesignHandler::klassifiziere(c.pixels, c.dpi), QLatin1String(c.expected))
            << c.pixels.width() << "x" << c.pixels.height() << "@" << c.dpi;
}

TEST(OddInput, RatingCountersStopAtTheLimitAndOnlyPlainIntegersAreNumbers)
{
    // The right column is the stored text after one more count. Text that is no plain integer
    // counts as 0, so "1e3" gives "1" and not "1001"; a negative number is still a number, so the
    // lowest value moves up by one.
    const struct {
        const char *stored;
        const char *afterCount;
    } cases[] = {
        {"9223372036854775807", "9223372036854775807"},  // stays at the limit, never negative
        {"99999999999999999999", "9223372036854775807"},  // beyond it reads as the limit
        {"-9223372036854775808", "-9223372036854775807"},
        {"41", "42"},
        {"1e3", "1"},
        {"+5", "1"},
        {" 5", "1"},
        {"0x10", "1"},
        {"", "1"},
    };
    for (const auto &c : cases) {
        TempStore s;
        s->set("anzahlBewertungsanfragen", QString::fromLatin1(c.stored));
        BewertungsHandler::zaehleBewertungAnfrage(*s);
        EXPECT_EQ(s->read("anzahlBewertungsanfragen").toString(), QLatin1String(c.afterCount)) << c.stored;
    }
}

TEST(OddInput, WholeDaysSaturateAtThe64BitLimits)
{
    // Days round down, not toward zero: from 1 to 0 is -1 ms and gives -1, where plain integer
    // division would give 0. That is also why kMax to kMin expects kMin / day - 1. From kMin to 0
    // the distance is one more than kMax can hold, so it is cut to kMax before the division.
    const qint64 day = BewertungsHandler::kTagMs;
    const struct {
        qint64 then, now, days;
    } cases[] = {
        {0, day, 1},
        {0, day - 1, 0},
        {day, 0, -1},
        {1, 0, -1},
        {kMin, kMax, kMax / day},
        {kMax, kMin, kMin / day - 1},
        {kMin, 0, kMax / day},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BewertungsHandler::ganzeTageSeit(c.then, c.now), c.days) << c.then << " → " << c.now;

    // A stored time at either limit decides without overflow.
    FakePlatform fake;
    const struct {
        const char *stored;
        bool due;
    } stored[] = {{"-9223372036854775808", true}, {"9223372036854775807", false}, {"1e3", false}};
    for (const auto &c : stored) {
        TempStore s;
        // The event count is the same in each case, so only the stored time can change the answer.
        // The first case is due, which shows that 15 events are enough.
        s->set("anzahlBewertungsEreignisse", QStringLiteral("15"));
        s->set("zeitpunktSpaeterBewertenMSC", QString::fromLatin1(c.stored));
        EXPECT_EQ(BewertungsHandler::istZeitZumBewerten(*s), c.due) << c.stored;
    }
}

TEST(OddInput, NumericSortTakesOnlyPlainDecimalIntegersAsNumbers)
{
    // A floating-point parser would accept "nan", "inf" and "1e1", and a NaN among the keys would
    // leave the sort without a consistent order. The long row of nines is past the 64-bit range
    // but still a number, so it belongs after "10" and before "nan".
    const QStringList zeilen{"010", "nan", "2", "inf", "1e1", "000", "-5", "99999999999999999999999", "10", "",
                             "+3", " 7", "-0"};
    RecordList rows;
    for (int i = 0; i < zeilen.size(); ++i)
        rows.append(Record{{"Zeile", zeilen[i]}, {"i", i}});
    ViewHandler::sortiereListe(rows, "Zeile", true);
    QStringList order;
    for (const Record &r : rows)
        order.append(r.value("Zeile").toString());
    // Equal numbers keep their order ("000" and "-0"; "010" and "10"); what
    // is no number comes last, in its order.
    EXPECT_EQ(order, QStringList({"-5", "000", "-0", "2", "010", "10", "99999999999999999999999", "nan", "inf",
                                  "1e1", "", "+3", " 7"}));
}

// The rate button opens this edition's store page only when the edition has
// an identifier for the device's store, and counts as rating only then.
TEST(OddInput, RateButtonNeverOpensAnAddressWithoutAnAppAndThenDoesNotCountAsRated)
{
    // Where identifiers are given, all three pairs are filled, so the result does not depend on
    // which edition the test is built for. The last case has identifiers, but none that an Android
    // device can use.
    const struct {
        const char *what;
        MetadatenHandler::DieseAppIDs ids;
        const char *manufacturer;
        QString expected;  // "" : nothing opened
    } cases[] = {
        {"no identifiers, Android", {}, "Android", {}},
        {"no identifiers, Apple", {}, "iPhone", {}},
        {"blank identifier", {"  ", " ", "  ", " ", "  ", " "}, "Android", {}},
        {"Android", {"de.fendrami.full", "111", "de.fendrami.ad", "222", "de.fendrami.lite", "333"}, "Android",
         ToolKit::GooglePlayBasisURL},
        {"Apple", {"de.fendrami.full", "111", "de.fendrami.ad", "222", "de.fendrami.lite", "333"}, "iPhone",
         ToolKit::AppleBasisURL},
        {"Apple identifier only", {"", "111", "", "222", "", "333"}, "Android", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Identifiers, platform and store are made anew for each case, so an opened address or a
        // rated mark cannot reach the next one.
        MetadatenHandler::ScopedDieseAppIDs ids(c.ids);
        FakePlatform fake;
        TempStore s;
        const bool opened = BewertungsHandler::bewerteApp(*s, QLatin1String(c.manufacturer));
        EXPECT_EQ(opened, !c.expected.isEmpty());
        // The return value and the stored mark must agree: a press that opens nothing must leave
        // the app unrated.
        EXPECT_EQ(BewertungsHandler::istAppBewertet(*s), opened);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(fake.urls.opened.isEmpty());
        } else {
            // ASSERT ends the test here if nothing was opened, before opened[0] is read from an
            // empty list.
            ASSERT_EQ(fake.urls.opened.size(), 1);
            EXPECT_TRUE(fake.urls.opened[0].startsWith(c.expected));
            EXPECT_GT(fake.urls.opened[0].size(), c.expected.size()) << "an app follows the base address";
        }
    }
}
