// Waiting times: the parser over every "Einwirkdauer:" paragraph of the
// built-in catalogue, the texts the timer shows, and the app's timers in
// simulated time (running on, across a restart, announced once).

#include "Content/BewertungsHandler.h"
#include "Content/ViewHandler.h"
#include "Content/WaitingTime.h"
#include "Content/WaitingTimerRow.h"
#include "Content/WaitingTimers.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>
#include <map>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {
constexpr qint64 kMin = 60LL * 1000;
constexpr qint64 kHour = 60 * kMin;
constexpr qint64 kDay = 24 * kHour;

// Every tip's "Einwirkdauer:" paragraph, by tip title.
std::map<QString, QString> catalogueParagraphs(const KeyValueStore &store)
{
    std::map<QString, QString> found;
    const RecordList tips =
        ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails("AlleHausmittel", store), "ViewTitel", store);
    for (const Record &tip : tips) {
        const RecordList rows = ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(rec::text(tip, "ViewID"), store), "Zeile", store);
        for (int i = 0; i < rows.size(); ++i)
            if (waiting::isWaitingParagraph(rows, i))
                found[rec::text(tip, "ViewTitel")] = rec::text(rows[i], "Inhalt");
    }
    return found;
}
}  // namespace

// The timer's duration for each paragraph: the first time named, the lower
// end of a range, "über Nacht" as 8 hours. A tip whose paragraph is reworded
// so that its time changes, or a paragraph added or removed, fails here.
TEST(WaitingTime, EveryCatalogueParagraphGivesItsTime)
{
    const std::map<QString, qint64> expected{
        {"Abfluss ohne Chemie frei bekommen", 15 * kMin},
        {"Angebackenes aus Backformen lösen", 30 * kMin},
        {"Angelaufenes Silberbesteck reinigen", 5 * kMin},
        {"Backofen mit Natron reinigen", 2 * kHour},
        {"Duschkopf mit Essig entkalken", 1 * kHour},
        {"Eingebrannte Pfanne retten", 2 * kHour},
        {"Fettfilter der Dunstabzugshaube reinigen", 30 * kMin},
        {"Flecken auf dem Sofa entfernen", 10 * kMin},
        {"Fliesenfugen wieder hell bekommen", 15 * kMin},
        {"Geölte Holzmöbel pflegen", 15 * kMin},
        {"Gerüche in Schuhen vertreiben", 8 * kHour},
        {"Hellen Teppich auffrischen", 2 * kHour},
        {"Kalk im Kochtopf entfernen", 1 * kHour},
        {"Kalkrand in der Vase entfernen", 1 * kHour},
        {"Kaugummi aus Textilien entfernen", 15 * kMin},
        {"Kerzenwachs entfernen", 15 * kMin},
        {"Klobürste reinigen", 8 * kHour},
        {"Kratzer in Holzmöbeln kaschieren", 5 * kMin},
        {"Muffigen Kleiderschrank auffrischen", 3 * kHour},
        {"Orangenreiniger aus Essig ansetzen", 14 * kDay},
        {"Perlator am Wasserhahn entkalken", 1 * kHour},
        {"Rotweinfleck im Teppich entfernen", 10 * kMin},
        {"Spülkasten der Toilette entkalken", 8 * kHour},
        {"Teeflecken in Tassen entfernen", 1 * kHour},
        {"Terrassenplatten reinigen", 15 * kMin},
        {"Thermoskanne mit Natron reinigen", 2 * kHour},
        {"Trinkflasche gründlich reinigen", 30 * kMin},
        {"Universal-Entkalker aus Zitronensäure", 10 * kMin},
        {"Urinstein in der Toilette lösen", 2 * kHour},
        {"Verfärbte Kunststoffdosen aufhellen", 1 * kHour},
        {"Verkalkten Wasserhahn entkalken", 1 * kHour},
        {"Wasserkocher entkalken", 30 * kMin},
        {"Wasserränder auf Holz entfernen", 5 * kMin},
    };
    TempStore s;
    BewertungsHandler::merkeAlsBewertet(*s);  // tips reserved for raters too
    const auto paragraphs = catalogueParagraphs(*s);
    QStringList titles, pinned;
    for (const auto &[title, text] : paragraphs)
        titles << title;
    for (const auto &[title, ms] : expected)
        pinned << title;
    EXPECT_EQ(titles.join(" | ").toStdString(), pinned.join(" | ").toStdString()) << "tips with a waiting time";
    for (const auto &[title, text] : paragraphs) {
        const auto it = expected.find(title);
        if (it == expected.end())
            continue;
        EXPECT_EQ(waiting::parseDuration(text).value_or(-1), it->second) << title.toStdString() << ": " << text.toStdString();
    }
}

TEST(WaitingTime, ParsesTheFormsOfGermanTimes)
{
    const struct {
        const char *text;
        qint64 ms;  // -1: no time
    } cases[] = {
        {"15 Minuten", 15 * kMin},
        {"1 Minute", kMin},
        {"Etwa 1 Stunde.", kHour},
        {"eine Stunde", kHour},
        {"bis zu einer halben Stunde", 30 * kMin},
        {"eine Viertelstunde", 15 * kMin},
        {"1,5 Stunden", 90 * kMin},
        {"2-3 Stunden", 2 * kHour},
        {"Über Nacht.", 8 * kHour},
        {"am besten über Nacht, mindestens aber 2 Stunden", 8 * kHour},
        {"Mehrere Stunden, am besten über Nacht.", 8 * kHour},
        {"zwei Tage", 2 * kDay},
        {"einen Tag lang", kDay},
        {"3 Wochen", 21 * kDay},
        {"Mehrere Stunden.", -1},
        {"Bis es trocken ist.", -1},
        {"", -1},
        {"Die Stundenzahl ist egal", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(waiting::parseDuration(QString::fromUtf8(c.text)).value_or(-1), c.ms) << c.text;
}

TEST(WaitingTime, DurationAndCountdownTexts)
{
    const struct {
        qint64 ms;
        const char *duration;
    } durations[] = {{kMin, "1 Minute"}, {15 * kMin, "15 Minuten"}, {kHour, "1 Stunde"}, {90 * kMin, "1 Stunde 30 Minuten"},
                     {8 * kHour, "8 Stunden"}, {kDay, "1 Tag"}, {14 * kDay, "2 Wochen"}};
    for (const auto &d : durations)
        EXPECT_EQ(waiting::durationText(d.ms), QString::fromUtf8(d.duration)) << d.ms;
    const struct {
        qint64 ms;
        const char *clock;
    } clocks[] = {{15 * kMin, "15:00"}, {15 * kMin - 1, "15:00"}, {59'001, "1:00"}, {1, "0:01"}, {0, "0:00"}, {-5, "0:00"},
                  {2 * kHour - 1000, "1:59:59"}, {kDay + 3 * kHour + 4 * kMin + 5000, "1 Tag 3:04:05"},
                  {14 * kDay, "14 Tage 0:00:00"}};
    for (const auto &c : clocks)
        EXPECT_EQ(waiting::countdownText(c.ms), QString::fromUtf8(c.clock)) << c.ms;
}

namespace {
struct TimerFixture {
    FakePlatform platform;
    TempStore store;
    RecordingNotifier notices;
    std::unique_ptr<WaitingTimers> timers = make();
    std::unique_ptr<WaitingTimers> make()
    {
        return std::make_unique<WaitingTimers>(*store, platform.clock, platform.timers, notices);
    }
    // The app is closed and started again after `away` ms.
    void restartAfter(qint64 away)
    {
        timers.reset();
        store.reopen();
        platform.clock.now += away;
        timers = make();
    }
};
}  // namespace

TEST(WaitingTimers, RunsOutInSimulatedTimeAndAnnouncesOnce)
{
    TimerFixture f;
    QStringList changes;
    QObject::connect(f.timers.get(), &WaitingTimers::changed, [&](const QString &k) { changes << k; });
    f.timers->start("Tipp070", "Kalk im Kochtopf entfernen", kHour);
    EXPECT_EQ(f.timers->state("Tipp070"), WaitingTimers::State::Running);
    EXPECT_EQ(f.timers->state("Tipp080"), WaitingTimers::State::Idle);
    f.platform.timers.advanceBy(kHour - 1000);
    EXPECT_EQ(f.timers->remainingMs("Tipp070"), 1000);
    EXPECT_TRUE(f.notices.notices.isEmpty());
    f.platform.timers.advanceBy(1000);
    EXPECT_EQ(f.timers->state("Tipp070"), WaitingTimers::State::Finished);
    EXPECT_EQ(f.timers->remainingMs("Tipp070"), 0);
    ASSERT_EQ(f.notices.notices.size(), 1);
    EXPECT_EQ(f.notices.notices[0].summary, "Fertig: Kalk im Kochtopf entfernen");
    EXPECT_EQ(f.notices.notices[0].body, "Die Einwirkdauer von 1 Stunde ist um.");
    EXPECT_EQ(f.notices.notices[0].tip, "Kalk im Kochtopf entfernen") << "its action opens the tip";
    EXPECT_EQ(changes, QStringList({"Tipp070", "Tipp070"}));

    // Finished stays finished across a restart and is not announced again.
    f.restartAfter(kDay);
    EXPECT_EQ(f.timers->state("Tipp070"), WaitingTimers::State::Finished);
    EXPECT_EQ(f.notices.notices.size(), 1);
    f.timers->reset("Tipp070");
    EXPECT_EQ(f.timers->state("Tipp070"), WaitingTimers::State::Idle);
}

TEST(WaitingTimers, CarriesOverARestart)
{
    TimerFixture f;
    f.timers->start("A070", "A", 30 * kMin);
    f.timers->start("B090", "B", 2 * kHour);
    f.platform.timers.advanceBy(10 * kMin);

    // Closed for 5 minutes: both still run with the time that is left.
    f.restartAfter(5 * kMin);
    EXPECT_EQ(f.timers->remainingMs("A070"), 15 * kMin);
    EXPECT_EQ(f.timers->state("B090"), WaitingTimers::State::Running);
    f.platform.timers.advanceBy(15 * kMin);
    EXPECT_EQ(f.timers->state("A070"), WaitingTimers::State::Finished);
    EXPECT_EQ(f.notices.notices.size(), 1);

    // Closed past B's end: announced as soon as the app is back.
    f.restartAfter(3 * kHour);
    EXPECT_EQ(f.timers->state("B090"), WaitingTimers::State::Finished);
    ASSERT_EQ(f.notices.notices.size(), 2);
    EXPECT_EQ(f.notices.notices[1].summary, "Fertig: B");
    EXPECT_EQ(f.platform.timers.pendingCount(), 0);
}

TEST(WaitingTimers, StartingAgainAndResettingReplaceTheRunningTimer)
{
    TimerFixture f;
    f.timers->start("A070", "A", 10 * kMin);
    f.platform.timers.advanceBy(5 * kMin);
    f.timers->start("A070", "A", 10 * kMin);
    f.platform.timers.advanceBy(6 * kMin);
    EXPECT_EQ(f.timers->remainingMs("A070"), 4 * kMin) << "the first start no longer counts";
    EXPECT_TRUE(f.notices.notices.isEmpty());
    f.timers->reset("A070");
    f.platform.timers.advanceBy(kHour);
    EXPECT_TRUE(f.notices.notices.isEmpty());
    EXPECT_EQ(f.timers->state("A070"), WaitingTimers::State::Idle);
    f.timers->start("A070", "A", 0);  // no time: no timer
    EXPECT_EQ(f.timers->state("A070"), WaitingTimers::State::Idle);
}

TEST(WaitingTimers, WaitsOfWeeksEndOnTime)
{
    TimerFixture f;
    f.timers->start("O070", "Orangenreiniger aus Essig ansetzen", 14 * kDay);
    f.platform.timers.advanceBy(14 * kDay - 1);
    EXPECT_TRUE(f.notices.notices.isEmpty());
    f.platform.timers.advanceBy(1);
    EXPECT_EQ(f.notices.notices.size(), 1);
    EXPECT_EQ(f.notices.notices[0].body, "Die Einwirkdauer von 2 Wochen ist um.");
}

TEST(WaitingTimerRow, ShowsTheTimeCountsDownAndEndsWithFertig)
{
    TimerFixture f;
    WaitingTimerRow row(*f.timers, f.platform.timers, "Tipp070", "Kalk im Kochtopf entfernen",
                        "Etwa 15 Minuten, bis die Mischung abgekühlt ist.");
    EXPECT_TRUE(row.available());
    EXPECT_EQ(row.text(), "Timer: 15 Minuten");
    EXPECT_EQ(row.accessibleName(), "Timer für 15 Minuten starten");
    row.tap();
    EXPECT_EQ(row.stateName(), "running");
    EXPECT_EQ(row.text(), "noch 15:00");
    QStringList shown;
    QObject::connect(&row, &WaitingTimerRow::changed, [&] { shown << row.text(); });
    f.platform.timers.advanceBy(3000);
    EXPECT_EQ(shown, QStringList({"noch 14:59", "noch 14:58", "noch 14:57"}));
    f.platform.timers.advanceBy(15 * kMin);
    EXPECT_EQ(row.text(), "fertig");
    EXPECT_EQ(f.notices.notices.size(), 1);
    EXPECT_EQ(f.platform.timers.pendingCount(), 0) << "no ticking once finished";
    row.tap();  // finished: back to the start button
    EXPECT_EQ(row.text(), "Timer: 15 Minuten");

    WaitingTimerRow none(*f.timers, f.platform.timers, "Tipp080", "Kalk", "Bis die Flecken weg sind.");
    EXPECT_FALSE(none.available());
    none.tap();
    EXPECT_EQ(f.timers->state("Tipp080"), WaitingTimers::State::Idle);
}

TEST(WaitingTimerRow, ARowBuiltAgainFollowsTheRunningTimer)
{
    TimerFixture f;
    auto row = std::make_unique<WaitingTimerRow>(*f.timers, f.platform.timers, "Tipp070", "Kalk", "Etwa 1 Stunde.");
    row->tap();
    row.reset();  // the tip is left
    f.platform.timers.advanceBy(10 * kMin + 30 * 1000);
    f.restartAfter(0);
    WaitingTimerRow again(*f.timers, f.platform.timers, "Tipp070", "Kalk", "Etwa 1 Stunde.");
    EXPECT_EQ(again.text(), "noch 49:30");
    again.tap();  // running: stops
    EXPECT_EQ(again.stateName(), "idle");
}
