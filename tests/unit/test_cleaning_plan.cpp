// The cleaning plan: calendar arithmetic in local time, what is due, the
// stored plan, the reminders in simulated time (clock jumps, time zones,
// summer time in Europe/Berlin) and the calendar export, checked by libical.

#include "Content/CleaningPlan.h"
#include "Content/Fields.h"
#include "Content/PlanCalendar.h"
#include "support/Fakes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libical/ical.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate &date, std::ostream *os) { *os << qPrintable(date.toString(Qt::ISODate)); }
QT_END_NAMESPACE

using namespace blinkwerk;
using namespace blinkwerk::plan;
using namespace blinkwerk::testing;

namespace {

const QTimeZone kBerlin("Europe/Berlin");
const QString kKessel = QStringLiteral("Wasserkocher entkalken");
const QString kFilter = QStringLiteral("Fettfilter der Dunstabzugshaube reinigen");
constexpr qint64 kHour = 60LL * 60 * 1000;
constexpr qint64 kDay = 24 * kHour;

QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// "yyyy-MM-ddTHH:mm:ss" on the wall clocks of Berlin.
qint64 berlin(const char *isoLocal)
{
    const QString text = QString::fromLatin1(isoLocal);
    return QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime::fromString(text.mid(11), Qt::ISODate), kBerlin)
        .toMSecsSinceEpoch();
}

QString inBerlin(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, kBerlin).toString(QStringLiteral("yyyy-MM-dd HH:mm t")); }

}  // namespace

TEST(PlanDates, IntervalsKeepTheDayOrTakeTheMonthsLastDay)
{
    struct Case {
        const char *from;
        Interval interval;
        const char *due;
    } cases[] = {
        {"2027-01-31", Interval::Month, "2027-02-28"},
        {"2028-01-31", Interval::Month, "2028-02-29"},  // leap year
        {"2027-03-31", Interval::Month, "2027-04-30"},
        {"2027-01-15", Interval::Month, "2027-02-15"},
        {"2027-11-30", Interval::ThreeMonths, "2028-02-29"},
        {"2027-08-31", Interval::SixMonths, "2028-02-29"},
        {"2027-12-31", Interval::SixMonths, "2028-06-30"},
        {"2028-02-29", Interval::Year, "2029-02-28"},
        {"2027-02-28", Interval::Year, "2028-02-28"},
        {"2027-12-28", Interval::Week, "2028-01-04"},
        {"2028-02-22", Interval::TwoWeeks, "2028-03-07"},  // over 29 February
        {"2027-03-22", Interval::Week, "2027-03-29"},      // over the change to summer time
    };
    for (const Case &c : cases)
        EXPECT_EQ(addInterval(d(c.from), c.interval), d(c.due)) << c.from << " + " << qPrintable(codeOf(c.interval));
    EXPECT_FALSE(addInterval(d("2027-01-01"), Interval::Off).isValid());
    EXPECT_FALSE(addInterval(QDate(), Interval::Week).isValid());
}

TEST(PlanDates, ReminderMomentsOnTheDaysSummerTimeBeginsAndEnds)
{
    ASSERT_TRUE(kBerlin.isValid());
    struct Case {
        const char *day;
        QTime time;
        const char *moment;  // in Berlin
    } cases[] = {
        {"2027-01-04", QTime(10, 0), "2027-01-04 10:00 CET"},
        {"2027-07-04", QTime(10, 0), "2027-07-04 10:00 CEST"},
        {"2027-03-28", QTime(10, 0), "2027-03-28 10:00 CEST"},
        {"2027-10-31", QTime(10, 0), "2027-10-31 10:00 CET"},
        // 02:30 does not exist on 28 March: the day reaches it at 03:30.
        {"2027-03-28", QTime(2, 30), "2027-03-28 03:30 CEST"},
        // 02:30 comes twice on 31 October: the first time counts.
        {"2027-10-31", QTime(2, 30), "2027-10-31 02:30 CEST"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inBerlin(momentOf(d(c.day), c.time, kBerlin)), QString::fromLatin1(c.moment)) << c.day;
    // The calendar day of an instant is the zone's.
    EXPECT_EQ(localDate(berlin("2027-01-04T23:30:00"), kBerlin), d("2027-01-04"));
    EXPECT_EQ(localDate(berlin("2027-01-04T23:30:00"), QTimeZone("America/New_York")), d("2027-01-04"));
    EXPECT_EQ(localDate(berlin("2027-01-04T23:30:00"), QTimeZone("Asia/Tokyo")), d("2027-01-05"));
}

TEST(PlanDates, TextsSayHowLongAndWhen)
{
    const QDate today = d("2027-01-04");
    EXPECT_EQ(dueText(today, today), "heute fällig");
    EXPECT_EQ(dueText(d("2027-01-05"), today), "morgen fällig");
    EXPECT_EQ(dueText(d("2027-01-09"), today), "fällig in 5 Tagen");
    EXPECT_EQ(dueText(d("2027-01-03"), today), "seit gestern fällig");
    EXPECT_EQ(dueText(d("2027-01-01"), today), "seit 3 Tagen fällig");
    EXPECT_EQ(dateText(d("2027-03-01")), "1. März 2027");
    EXPECT_FALSE(parseIsoDate("2027-02-30").isValid());
    EXPECT_FALSE(parseIsoDate("2027-2-3").isValid());
}

TEST(PlanDates, TheCataloguesSuggestionsAreReadFromItsTable)
{
    EXPECT_EQ(suggestedInterval(kKessel), Interval::Month);
    EXPECT_EQ(suggestedInterval(QStringLiteral("Rotweinfleck im Teppich entfernen")), Interval::Off);  // a one-off
    EXPECT_EQ(suggestedInterval(QStringLiteral("Gibt es nicht")), Interval::Off);
}

namespace {
struct PlanFixture {
    TempStore store;
    FakeClock clock;
    FakeTimers timers{clock};
    RecordingNotifier notices;
    std::unique_ptr<CleaningPlan> plan;
    std::unique_ptr<PlanReminders> reminders;

    explicit PlanFixture(const char *nowBerlin = "2027-01-04T09:00:00")
    {
        clock.now = berlin(nowBerlin);
        start();
    }
    void start()
    {
        plan = std::make_unique<CleaningPlan>(*store, clock);
        plan->setTimeZone(kBerlin);
        plan->setTipExists([](const QString &tip) { return tip != QLatin1String("Entfernter Tipp"); });
        reminders = std::make_unique<PlanReminders>(*plan, clock, timers, notices);
    }
    // The app ends and starts again `closedMs` later.
    void restart(qint64 closedMs)
    {
        reminders.reset();
        plan.reset();
        store.reopen();
        clock.now += closedMs;
        start();
    }
    QStringList summaries() const
    {
        QStringList out;
        for (const auto &n : notices.notices)
            out << n.summary;
        return out;
    }
};
}  // namespace

TEST(CleaningPlan, ANewTaskIsDueAtOnceAndDoneMovesItByItsInterval)
{
    PlanFixture f;
    EXPECT_FALSE(f.plan->hasPlan());
    f.plan->setInterval(kKessel, Interval::Month);
    ASSERT_EQ(f.plan->dueTasks().size(), 1);
    EXPECT_EQ(f.plan->dueTasks()[0].due, d("2027-01-04"));
    EXPECT_TRUE(f.notices.notices.isEmpty()) << "whoever sets it sees it";

    f.plan->markDone(kKessel, Interval::Month);
    EXPECT_TRUE(f.plan->dueTasks().isEmpty());
    EXPECT_EQ(f.plan->task(kKessel)->due, d("2027-02-04"));
    // The user's interval wins over the one a later "Erledigt" offers.
    f.plan->setInterval(kKessel, Interval::Week);
    f.plan->markDone(kKessel, Interval::Year);
    EXPECT_EQ(f.plan->task(kKessel)->due, d("2027-01-11"));

    // Switched off it leaves the lists but keeps its day.
    f.plan->setInterval(kKessel, Interval::Off);
    EXPECT_FALSE(f.plan->hasPlan());
    EXPECT_EQ(f.plan->task(kKessel)->last, d("2027-01-04"));
}

TEST(CleaningPlan, DueListPutsTheLongestOverdueFirstAndSkipsButKeepsMissingTips)
{
    PlanFixture f;
    const RecordList stored{
        {{"Tipp", kKessel}, {"Intervall", "1w"}, {"Zuletzt", "2026-12-30"}, {"Seit", "2026-12-01"}, {"Gemeldet", ""}},
        {{"Tipp", "Entfernter Tipp"}, {"Intervall", "1w"}, {"Zuletzt", "2026-11-01"}, {"Seit", "2026-11-01"}, {"Gemeldet", ""}},
        {{"Tipp", kFilter}, {"Intervall", "1m"}, {"Zuletzt", "2026-11-20"}, {"Seit", "2026-11-01"}, {"Gemeldet", ""}},
        {{"Tipp", "Besen und Bürsten reinigen"}, {"Intervall", "3m"}, {"Zuletzt", "2026-12-01"}, {"Seit", "2026-12-01"}, {"Gemeldet", ""}},
        {{"Tipp", "Kaputt"}, {"Intervall", "alle paar Tage"}, {"Zuletzt", "gestern"}},
    };
    f.store->setAndSave(keys::Putzplan, rec::toVariantList(stored));
    const QList<CleaningPlan::Task> due = f.plan->dueTasks();
    ASSERT_EQ(due.size(), 1);
    EXPECT_EQ(due[0].tip, kFilter);  // 20 December: 15 days overdue
    f.clock.now += 3 * kDay;         // the kettle falls due on 6 January
    ASSERT_EQ(f.plan->dueTasks().size(), 2);
    EXPECT_EQ(f.plan->dueTasks()[1].tip, kKessel);

    f.plan->markDone(kFilter, Interval::Month);
    const RecordList after = rec::fromVariant(f.store->read(keys::Putzplan));
    ASSERT_EQ(after.size(), stored.size()) << "records of missing tips and odd records stay";
    EXPECT_EQ(after[1], stored[1]);
    EXPECT_EQ(after[4], stored[4]);
}

TEST(CleaningPlan, UndoPutsBackTheDayOrTakesANewTaskOutAgain)
{
    PlanFixture f;
    f.plan->markDone(kKessel, Interval::Month);  // not in the plan yet: joins it
    ASSERT_TRUE(f.plan->task(kKessel));
    EXPECT_EQ(f.plan->task(kKessel)->interval, Interval::Month);
    ASSERT_TRUE(f.plan->undo());
    EXPECT_FALSE(f.plan->task(kKessel));
    EXPECT_FALSE(f.plan->undo()) << "once";

    f.plan->setInterval(kFilter, Interval::Month);
    f.clock.now += 40 * kDay;
    f.plan->markDone(kFilter, Interval::Month);
    f.plan->setInterval(kFilter, Interval::TwoWeeks);  // chosen after the tap
    ASSERT_TRUE(f.plan->undo());
    const auto t = f.plan->task(kFilter);
    EXPECT_FALSE(t->last.isValid());
    EXPECT_EQ(t->interval, Interval::TwoWeeks);
    EXPECT_EQ(f.plan->dueTasks().size(), 1);
}

TEST(PlanReminders, AnnouncesOnTheDueDayAtTheTimeOnceAndOpensTheTip)
{
    PlanFixture f("2027-01-01T12:00:00");
    f.plan->markDone(kKessel, Interval::Week);  // due 8 January
    f.timers.advanceTo(berlin("2027-01-08T09:59:00"));
    EXPECT_TRUE(f.notices.notices.isEmpty());
    f.timers.advanceTo(berlin("2027-01-08T10:00:00"));
    ASSERT_EQ(f.notices.notices.size(), 1);
    EXPECT_EQ(f.notices.notices[0].summary, "Fällig: " + kKessel);
    EXPECT_EQ(f.notices.notices[0].body, "Heute fällig – zuletzt erledigt am 1. Januar 2027.");
    EXPECT_EQ(f.notices.notices[0].tip, kKessel);
    f.timers.advanceTo(berlin("2027-01-20T10:00:00"));
    EXPECT_EQ(f.notices.notices.size(), 1) << "one notice per due day, however long it stays due";

    // A later reminder time is followed for the next due day.
    f.plan->setReminderTime(QTime(18, 30));
    f.plan->markDone(kKessel, Interval::Week);  // due 27 January
    f.timers.advanceTo(berlin("2027-01-27T18:29:00"));
    EXPECT_EQ(f.notices.notices.size(), 1);
    f.timers.advanceTo(berlin("2027-01-27T18:30:00"));
    EXPECT_EQ(f.notices.notices.size(), 2);
}

TEST(PlanReminders, ATaskThatFellDueWhileClosedIsAnnouncedOnceAtTheNextStart)
{
    PlanFixture f("2027-01-01T12:00:00");
    f.plan->markDone(kKessel, Interval::Week);
    f.plan->markDone(kFilter, Interval::TwoWeeks);
    f.restart(10 * kDay);  // 11 January
    EXPECT_EQ(f.summaries(), QStringList{"Fällig: " + kKessel});
    EXPECT_EQ(f.notices.notices[0].body, "Seit 3 Tagen fällig – zuletzt erledigt am 1. Januar 2027.");
    f.restart(kHour);
    EXPECT_EQ(f.notices.notices.size(), 1) << "not again at the start after";
    f.restart(5 * kDay);  // 16 January: the filter fell due yesterday
    EXPECT_EQ(f.summaries(), (QStringList{"Fällig: " + kKessel, "Fällig: " + kFilter}));
}

TEST(PlanReminders, ClockJumpsZoneChangesAndSummerTimeNeitherLoseNorDouble)
{
    struct Case {
        const char *what;
        const char *start;      // Berlin, the task done then, weekly
        std::function<void(PlanFixture &)> meanwhile;
        int notices;            // by the end of the due day + 1
    } cases[] = {
        {"clock set forward past the moment", "2027-01-01T12:00:00",
         [](PlanFixture &f) {
             f.timers.advanceTo(berlin("2027-01-08T08:00:00"));
             f.clock.now = berlin("2027-01-08T11:00:00");  // a jump, no timer fired
             f.timers.advanceBy(PlanReminders::kLongestStepMs);
         },
         1},
        {"clock set back after the notice", "2027-01-01T12:00:00",
         [](PlanFixture &f) {
             f.timers.advanceTo(berlin("2027-01-08T10:30:00"));
             f.clock.now = berlin("2027-01-08T09:00:00");
             f.timers.advanceTo(berlin("2027-01-08T12:00:00"));
         },
         1},
        {"clock set back a week before the day", "2027-01-01T12:00:00",
         [](PlanFixture &f) {
             f.timers.advanceTo(berlin("2027-01-03T12:00:00"));
             f.clock.now = berlin("2026-12-27T12:00:00");
             f.timers.advanceTo(berlin("2027-01-08T12:00:00"));
         },
         1},
        {"summer time begins on the due day", "2027-03-21T12:00:00",
         [](PlanFixture &f) { f.timers.advanceTo(berlin("2027-03-28T23:00:00")); }, 1},
        {"summer time ends on the due day, reminder at 02:30", "2027-10-24T12:00:00",
         [](PlanFixture &f) {
             f.plan->setReminderTime(QTime(2, 30));
             f.timers.advanceTo(berlin("2027-10-31T23:00:00"));
         },
         1},
        {"the user flies to New York before the day", "2027-01-01T12:00:00",
         [](PlanFixture &f) {
             f.timers.advanceTo(berlin("2027-01-05T12:00:00"));
             f.plan->setTimeZone(QTimeZone("America/New_York"));
             f.reminders->check();
             f.timers.advanceBy(4 * kDay);
         },
         1},
        {"the user flies to Tokyo after the notice", "2027-01-01T12:00:00",
         [](PlanFixture &f) {
             f.timers.advanceTo(berlin("2027-01-08T10:30:00"));
             f.plan->setTimeZone(QTimeZone("Asia/Tokyo"));
             f.reminders->check();
             f.timers.advanceBy(kDay);
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlanFixture f(c.start);
        f.plan->markDone(kKessel, Interval::Week);
        c.meanwhile(f);
        EXPECT_EQ(f.notices.notices.size(), c.notices);
    }
    // The summer-time day: the reminder comes at 10:00 summer time.
    PlanFixture f("2027-03-21T12:00:00");
    f.plan->markDone(kKessel, Interval::Week);
    f.timers.advanceTo(berlin("2027-03-28T09:59:00"));
    EXPECT_TRUE(f.notices.notices.isEmpty());
    f.timers.advanceTo(berlin("2027-03-28T10:00:00"));
    EXPECT_EQ(f.notices.notices.size(), 1);
}

TEST(PlanCalendar, RepeatRulesFollowThePlansMonthEnds)
{
    struct Case {
        Interval interval;
        const char *first;
        const char *rule;
        QList<const char *> next;  // the occurrences after the first, as libical expands the rule
    } cases[] = {
        {Interval::Week, "2027-01-04", "FREQ=WEEKLY", {"2027-01-11", "2027-01-18"}},
        {Interval::TwoWeeks, "2027-01-04", "FREQ=WEEKLY;INTERVAL=2", {"2027-01-18", "2027-02-01"}},
        {Interval::Month, "2027-01-15", "FREQ=MONTHLY", {"2027-02-15", "2027-03-15"}},
        {Interval::Month, "2027-01-31", "FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1",
         {"2027-02-28", "2027-03-31", "2027-04-30"}},
        {Interval::ThreeMonths, "2027-11-30", "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=28,29,30;BYSETPOS=-1",
         {"2028-02-29", "2028-05-30"}},
        {Interval::Year, "2028-02-29", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1",
         {"2029-02-28", "2030-02-28", "2031-02-28", "2032-02-29"}},
    };
    for (const Case &c : cases) {
        const QString rule = recurrenceRule(c.interval, d(c.first));
        EXPECT_EQ(rule, QString::fromLatin1(c.rule));
        const icaltimetype start = icaltime_from_string(d(c.first).toString("yyyyMMdd").toLatin1().constData());
        const QByteArray r = rule.toLatin1();
        icalrecur_iterator *it = icalrecur_iterator_new(icalrecurrencetype_from_string(r.constData()), start);
        ASSERT_NE(it, nullptr) << c.rule;
        icaltimetype t = icalrecur_iterator_next(it);
        EXPECT_EQ(QDate(t.year, t.month, t.day), d(c.first));
        for (const char *want : c.next) {
            t = icalrecur_iterator_next(it);
            EXPECT_EQ(QDate(t.year, t.month, t.day), d(want)) << c.rule;
        }
        icalrecur_iterator_free(it);
    }
}

TEST(PlanCalendar, ExportIsAValidCalendarWithOneRepeatingEventPerTask)
{
    PlanFixture f("2027-01-31T12:00:00");
    f.plan->markDone(kKessel, Interval::Month);        // next 28 February
    f.plan->setInterval(kFilter, Interval::ThreeMonths);  // due now
    f.plan->setInterval(QStringLiteral("Besen und Bürsten reinigen"), Interval::Off);
    const QByteArray ics = toICalendar(f.plan->active(), QTime(10, 0), f.plan->today(), f.clock.now);
    ASSERT_FALSE(ics.isEmpty());

    icalcomponent *cal = icalparser_parse_string(ics.constData());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(icalcomponent_isa(cal), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    EXPECT_TRUE(icalrestriction_check(cal));
    ASSERT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 2);
    QMap<QString, QString> starts, rules;
    for (icalcomponent *e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        const QString summary = QString::fromUtf8(icalcomponent_get_summary(e));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(start.is_date) << "all-day";
        starts[summary] = QDate(start.year, start.month, start.day).toString(Qt::ISODate);
        icalproperty *rrule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
        ASSERT_NE(rrule, nullptr);
        struct icalrecurrencetype recur = icalproperty_get_rrule(rrule);
        rules[summary] = QString::fromLatin1(icalrecurrencetype_as_string(&recur));
        icalcomponent *alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr);
        const icaltriggertype trigger = icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), 10 * 60 * 60);
    }
    icalcomponent_free(cal);
    EXPECT_EQ(starts.value(kKessel), "2027-02-28");
    EXPECT_EQ(starts.value(kFilter), "2027-01-31") << "what is due now begins today";
    // Done on 31 January, due on 28 February, and from there on the 28th.
    EXPECT_EQ(rules.value(kKessel), "FREQ=MONTHLY");
    EXPECT_EQ(rules.value(kFilter), "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=28,29,30,31;BYSETPOS=-1");
    EXPECT_TRUE(ics.contains("SUMMARY:Wasserkocher entkalken")) << "UTF-8 as it is";
}

TEST(PlanCalendar, FilesArePrivateAndALinkIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere.txt");
    const QString link = dir.filePath("putzplan.ics");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(platform::writePrivateFile(link, "BEGIN:VCALENDAR\r\n", &error)) << qPrintable(error);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), "keep me");
    EXPECT_EQ(fileBytes(link), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(QFileInfo(link).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_FALSE(platform::writePrivateFile(dir.filePath("no/such/folder/x.ics"), "x", &error));
}
