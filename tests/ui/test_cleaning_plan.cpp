// The cleaning plan on the real window: the "Erinnern" row of a tip and the
// start page's section follow one another while both are built, "Erledigt"
// from either place with undo, a reminder whose action opens its tip, a
// task that fell due while the app was closed, and the calendar export.
//
// With BLINKWERK_SCREENS set, the tests leave their pictures there.

#include "Content/CleaningPlan.h"
#include "Content/Fields.h"
#include "UiHarness.h"
#include "views/PlanSection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>
#include <libical/ical.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

const QString kKessel = QStringLiteral("Wasserkocher entkalken");  // suggested: every month
constexpr int kStart = 0, kAlleTipps = 2;
constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

qint64 localMs(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); }

void shot(UiHarness &ui, const QString &name)
{
    const QString dir = qEnvironmentVariable("BLINKWERK_SCREENS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    ui.settle(250);
    ui.grab(QDir(dir).filePath(name));
}

QString viewIDOf(QQuickItem *screen)
{
    return screen ? screen->property("navigationRecord").toMap().value("ViewID").toString() : QString();
}

QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

// Simulated days would bring the timed interstitial over the screen.
void withoutInterstitials(UiHarness &ui)
{
    if (ui.app().timerInterestrial) {
        ui.fakes().timers.cancel(*ui.app().timerInterestrial);
        ui.app().timerInterestrial.reset();
    }
}

// A started app on 4 January 2027, 09:00, with the notice accepted.
void startOn4January(UiHarness &ui)
{
    ui.fakes().clock.now = localMs(2027, 1, 4, 9);
    ui.acceptNoticeUpFront();
    withoutInterstitials(ui);
}

bool openKessel(UiHarness &ui, int tab)
{
    ui.selectTab(tab);
    if (viewIDOf(ui.topScreen(tab)) != kKessel)
        ui.app().tab(tab)->pushScreen(ScreenKind::Content, Record{{"ViewID", kKessel}, {"ZurueckButton", "x"}});
    return ui.waitFor([&] { return viewIDOf(ui.topScreen(tab)) == kKessel; });
}

// An element of the plan on the current screen, scrolled into view: the
// tip's row sits above the notes, the section at the top of the start page.
QQuickItem *planItem(UiHarness &ui, const QString &name, const QString &nearRow)
{
    QQuickItem *found = nullptr;
    ui.waitFor([&] {
        if (!ui.find(name))
            ui.bringRowIntoView(nearRow);
        found = ui.scrollIntoView(ui.find(name));
        return found != nullptr;
    }, 4000);
    return found;
}
QQuickItem *tipItem(UiHarness &ui, const QString &name) { return planItem(ui, name, QStringLiteral("900")); }
QQuickItem *startItem(UiHarness &ui, const QString &name) { return planItem(ui, name, QStringLiteral("010")); }

// Turns the interval spinner as the keyboard does (Down: the next item).
void stepInterval(QQuickItem *choice, int steps)
{
    for (int i = 0; i < std::abs(steps); ++i)
        QMetaObject::invokeMethod(choice, "step", Q_ARG(QVariant, steps > 0 ? 1 : -1));
}

}  // namespace

TEST(CleaningPlanUi, AnIntervalSetOnATipShowsAtOnceInTheStartPageBuiltBefore)
{
    UiHarness ui;
    startOn4January(ui);
    QPointer<QQuickItem> section = startItem(ui, "planSection");
    ASSERT_TRUE(section);
    EXPECT_TRUE(textOf(startItem(ui, "planEmpty")).startsWith("Noch nichts geplant.")) << "invites to plan";
    EXPECT_EQ(ui.find("planExport"), nullptr) << "no plan, nothing to export";
    shot(ui, "plan-start-empty-phone.png");

    ASSERT_TRUE(openKessel(ui, kAlleTipps));
    QQuickItem *last = tipItem(ui, "planLast");
    EXPECT_EQ(textOf(last), "Vorschlag: jeden Monat – noch nicht im Plan");
    QQuickItem *choice = tipItem(ui, "planChoice");
    ASSERT_NE(choice, nullptr);
    stepInterval(choice, -2);  // from "jeden Monat" to "jede Woche"
    EXPECT_EQ(textOf(tipItem(ui, "planLast")), "Noch nie erledigt");
    EXPECT_EQ(textOf(tipItem(ui, "planDue")), "Heute fällig (4. Januar 2027)");
    EXPECT_TRUE(ui.notifier().notices.isEmpty()) << "no reminder of what the user just set";
    shot(ui, "plan-tip-due-phone.png");

    ui.selectTab(kStart);
    ASSERT_TRUE(section) << "the start page was not built again";
    QQuickItem *task = startItem(ui, "planOpen_0");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(ui.find("planEmpty"), nullptr);
    EXPECT_NE(startItem(ui, "planExport"), nullptr);
    shot(ui, "plan-start-due-phone.png");

    // A tap on the task opens its tip on this tab.
    ui.tap(task);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(kStart)) == kKessel; }));
}

TEST(CleaningPlanUi, ErledigtFromTheTipAndFromTheStartPageWithUndo)
{
    UiHarness ui;
    startOn4January(ui);
    ASSERT_NE(startItem(ui, "planSection"), nullptr);
    ASSERT_TRUE(openKessel(ui, kAlleTipps));

    // On the tip: not in the plan yet, so "Erledigt" takes the suggestion.
    ui.tap(tipItem(ui, "planErledigt"));
    EXPECT_EQ(textOf(tipItem(ui, "planLast")), "Zuletzt erledigt am 4. Januar 2027");
    EXPECT_EQ(textOf(tipItem(ui, "planDue")), "Fällig in 31 Tagen (4. Februar 2027)");
    ASSERT_NE(tipItem(ui, "planUndo"), nullptr);
    ui.tap(tipItem(ui, "planUndo"));
    EXPECT_EQ(textOf(tipItem(ui, "planLast")), "Vorschlag: jeden Monat – noch nicht im Plan");
    EXPECT_EQ(ui.find("planUndo"), nullptr);
    EXPECT_FALSE(ui.features().plan().task(kKessel));

    // Done once, then due again five weeks later: from the start page.
    ui.tap(tipItem(ui, "planErledigt"));
    ui.fakes().timers.advanceBy(38 * kDay);  // 11 February, 09:00
    EXPECT_EQ(ui.notifier().notices.size(), 1) << "the reminder of 4 February";
    EXPECT_EQ(textOf(tipItem(ui, "planDue")), "Seit 7 Tagen fällig (4. Februar 2027)") << "the days go on";
    ui.selectTab(kStart);
    ASSERT_NE(startItem(ui, "planDone_0"), nullptr);
    ui.tap(startItem(ui, "planDone_0"));
    EXPECT_TRUE(textOf(startItem(ui, "planEmpty")).startsWith("Heute ist nichts fällig. Als Nächstes: „Wasserkocher entkalken“, fällig in"));
    EXPECT_EQ(textOf(startItem(ui, "planUndoText")), "„Wasserkocher entkalken“ erledigt.");
    shot(ui, "plan-start-undo-phone.png");
    ui.selectTab(kAlleTipps);
    EXPECT_EQ(textOf(tipItem(ui, "planLast")), "Zuletzt erledigt am 11. Februar 2027") << "the tip, built before, follows";
    ui.selectTab(kStart);
    ui.tap(startItem(ui, "planSectionUndo"));
    EXPECT_NE(startItem(ui, "planDone_0"), nullptr);
    ui.selectTab(kAlleTipps);
    EXPECT_EQ(textOf(tipItem(ui, "planLast")), "Zuletzt erledigt am 4. Januar 2027");
}

TEST(CleaningPlanUi, AReminderThatFellDueWhileClosedComesAtStartAndItsActionOpensTheTip)
{
    UiHarness ui;
    startOn4January(ui);
    ASSERT_TRUE(openKessel(ui, kAlleTipps));
    ui.tap(tipItem(ui, "planErledigt"));  // due 4 February
    ui.app().tab(kAlleTipps)->popToFirstScreen();
    ui.restart([&] { ui.fakes().clock.now = localMs(2027, 2, 6, 8); });
    withoutInterstitials(ui);
    ASSERT_EQ(ui.notifier().notices.size(), 1);
    EXPECT_EQ(ui.notifier().notices[0].summary, "Fällig: " + kKessel);
    EXPECT_EQ(ui.notifier().notices[0].body, "Seit 2 Tagen fällig – zuletzt erledigt am 4. Januar 2027.");
    ui.restart();
    EXPECT_EQ(ui.notifier().notices.size(), 1) << "once";

    ui.selectTab(kStart);
    ui.notifier().takeAction(0);
    ASSERT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(kStart)) == kKessel; }));
    ui.notifier().takeAction(0);  // already open: not pushed twice
    ui.settle();
    EXPECT_EQ(ui.stackDepth(kStart), 2);
}

TEST(CleaningPlanUi, TheExportIsACalendarLibicalReads)
{
    UiHarness ui;
    startOn4January(ui);
    ui.features().plan().markDone(kKessel, plan::Interval::Month);
    ui.features().plan().setInterval(QStringLiteral("Duschkopf mit Essig entkalken"), plan::Interval::ThreeMonths);
    // The reminders' time, one step later on its spinner.
    QQuickItem *time = startItem(ui, "planTime");
    ASSERT_NE(time, nullptr);
    QMetaObject::invokeMethod(time, "step", Q_ARG(QVariant, 1));
    EXPECT_EQ(ui.store().read(keys::PutzplanUhrzeit).toString(), "10:30");
    ui.tap(startItem(ui, "planExport"));
    ASSERT_EQ(ui.documents().saved.size(), 1);
    EXPECT_EQ(ui.documents().saved[0].fileName, "blinkwerk-putzplan.ics");
    EXPECT_EQ(textOf(startItem(ui, "planMessage")), "Kalender gespeichert: /Dokumente/blinkwerk-putzplan.ics");
    icalcomponent *cal = icalparser_parse_string(ui.documents().saved[0].bytes.constData());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    EXPECT_TRUE(icalrestriction_check(cal));
    EXPECT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 2);
    icalcomponent_free(cal);
    EXPECT_TRUE(ui.documents().saved[0].bytes.contains("TRIGGER:PT10H30M")) << "the alarm at the chosen time";
}

namespace {
// A notification daemon's stand-in on the private bus ctest starts for this
// test: it keeps each notice and says when the user takes its action.
class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;
    QList<QStringList> actions;
public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &,
                const QStringList &offered, const QVariantMap &, int)
    {
        summaries << summary;
        actions << offered;
        return uint(summaries.size());
    }
};
}  // namespace

// On a private session bus (ctest runs it under dbus-run-session): the
// reminder of a task that fell due while the app was closed goes to the
// desktop's notification service, and taking its action opens the tip.
TEST(CleaningPlanBus, TheReminderGoesOverTheBusAndItsActionOpensTheTip)
{
    if (qEnvironmentVariableIsEmpty("BLINKWERK_PRIVATE_BUS") || !platform::sessionBusAvailable())
        GTEST_SKIP() << "runs on the private bus of ctest's cleaning_plan_bus";
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in"));
    StandInNotifications service;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    {
        platform::DBusNotifier notifier(QStringLiteral("example.fendrami.blinkwerk"));
        UiHarness ui;
        startOn4January(ui);
        ui.features().plan().markDone(kKessel, plan::Interval::Week);  // due 11 January
        ui.useNotifier(&notifier);
        ui.restart([&] { ui.fakes().clock.now = localMs(2027, 1, 12, 9); });
        withoutInterstitials(ui);
        ASSERT_TRUE(ui.waitFor([&] { return notifier.pendingActions().size() == 1; }));
        EXPECT_EQ(service.summaries, QStringList{"Fällig: " + kKessel});
        EXPECT_EQ(service.actions.value(0), QStringList({"default", "Tipp öffnen"}));

        ui.selectTab(kStart);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << notifier.pendingActions().keys().first() << QStringLiteral("default");
        bus.send(signal);
        EXPECT_TRUE(ui.waitFor([&] { return viewIDOf(ui.topScreen(kStart)) == kKessel; }));
        ui.useNotifier(nullptr);
    }
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
}

// The pictures of the README: the tip's row and the section on a phone and
// a tablet, light and dark, at text scale 1 and 2.
TEST(CleaningPlanUi, Pictures)
{
    if (qEnvironmentVariableIsEmpty("BLINKWERK_SCREENS"))
        GTEST_SKIP() << "BLINKWERK_SCREENS not set";
    struct Look {
        const char *name;
        Screen screen;
        bool dark;
        double scale;
    } looks[] = {
        {"phone", Screen::phone(), false, 1},        {"phone-dark", Screen::phone(), true, 1},
        {"phone-large-text", Screen::phone(), false, 2}, {"tablet", Screen::tablet(), false, 1},
        {"tablet-dark", Screen::tablet(), true, 1},  {"tablet-large-text", Screen::tablet(), false, 2},
    };
    for (const Look &look : looks) {
        UiHarness ui(look.screen);
        Appearance::Options options;
        options.dark = look.dark;
        options.textScale = look.scale;
        ui.fakes().clock.now = localMs(2027, 1, 20, 9);
        ui.acceptNoticeUpFront();
        ui.restartWithLook(options);
        withoutInterstitials(ui);
        CleaningPlan &plan = ui.features().plan();
        plan.setInterval(QStringLiteral("Fettfilter der Dunstabzugshaube reinigen"), plan::Interval::Month);
        plan.markDone(QStringLiteral("Duschkopf mit Essig entkalken"), plan::Interval::ThreeMonths);
        ui.fakes().clock.now = localMs(2027, 1, 4, 9);
        plan.markDone(kKessel, plan::Interval::Week);
        plan.markDone(QStringLiteral("Geschirrspüler reinigen"), plan::Interval::TwoWeeks);
        ui.fakes().clock.now = localMs(2027, 1, 20, 9);
        plan.dropUndo();
        ui.restart();
        withoutInterstitials(ui);
        ASSERT_NE(startItem(ui, "planSection"), nullptr);
        ASSERT_NE(startItem(ui, "planExport"), nullptr);
        ASSERT_NE(startItem(ui, "planSectionHeading"), nullptr);
        shot(ui, QStringLiteral("plan-start-%1.png").arg(look.name));
        ASSERT_TRUE(openKessel(ui, kAlleTipps));
        ASSERT_NE(tipItem(ui, "planErledigt"), nullptr);
        shot(ui, QStringLiteral("plan-tip-%1.png").arg(look.name));
    }
}

#include "test_cleaning_plan.moc"
