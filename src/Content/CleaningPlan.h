#pragma once
// The cleaning plan: chores of the tips that come back at an interval, when
// each was last done and when it is due next.
//
// Dates are calendar dates in the local time zone, never instants: a task
// done on 31 January and due "every month" is due on the last day of
// February, whatever the clock's offset from UTC did in between. Only the
// reminder's moment (the due day at the chosen time of day) is an instant,
// worked out anew from the date each time it is needed.
//
// The plan lives in the store under "Putzplan": a list of records
// {Tipp: the tip's ViewID, Intervall: "aus", "1w", "2w", "1m", "3m", "6m" or
// "1j", Zuletzt: the day last done as "yyyy-MM-dd" (empty: never), Seit: the
// day the task was added, Gemeldet: the due day whose reminder was shown},
// saved at once on every change. A record whose tip is not in the catalogue
// (any more) is kept as it is and left out of every list. The time of day of
// the reminders is "PutzplanUhrzeit" ("HH:mm", 10:00 when absent).

#include "KeyValueStore.h"
#include "Record.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QDate>
#include <QObject>
#include <QTime>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace blinkwerk {

namespace plan {

enum class Interval { Off, Week, TwoWeeks, Month, ThreeMonths, SixMonths, Year };

struct Choice {
    Interval interval;
    QString code;   // as stored and in the catalogue's table
    QString title;  // as the choice shows it
};
// Every interval in the order the choice shows them, "aus" first.
const QList<Choice> &choices();
std::optional<Interval> fromCode(const QString &code);
QString codeOf(Interval interval);
QString titleOf(Interval interval);

// The day one interval after `from`. Months and years keep the day of the
// month where it exists and take the month's last day where it does not
// (31 January + 1 month = 28 or 29 February; 29 February + 1 year =
// 28 February). Off: an invalid date.
QDate addInterval(const QDate &from, Interval interval);

// The calendar day of an instant in a zone.
QDate localDate(qint64 ms, const QTimeZone &zone);
// The first instant at or after the time of day on the day, in the zone: a
// time that the clocks skip (02:30 when summer time begins) is taken as the
// moment the day reaches it, and a time that comes twice (when summer time
// ends) as its first coming.
qint64 momentOf(const QDate &day, const QTime &time, const QTimeZone &zone);

// "heute fällig", "morgen fällig", "fällig in 5 Tagen", "seit gestern fällig",
// "seit 3 Tagen fällig".
QString dueText(const QDate &due, const QDate &today);
// "4. Januar 2027".
QString dateText(const QDate &day);
// The ISO form in the store, and back (an invalid date for anything else).
QString isoDate(const QDate &day);
QDate parseIsoDate(const QString &text);

// The catalogue's suggestion for a tip, Off when it has none.
Interval suggestedInterval(const QString &tip);

}  // namespace plan

class CleaningPlan : public QObject {
    Q_OBJECT
public:
    static inline const QTime kDefaultTime = QTime(10, 0);

    struct Task {
        QString tip;
        plan::Interval interval = plan::Interval::Off;
        QDate last;       // invalid: never done
        QDate since;      // when it was added
        QDate due;        // invalid while the interval is off
        QDate announced;  // the due day whose reminder was shown
    };

    using TipExists = std::function<bool(const QString &)>;
    // tipExists: whether the catalogue has the tip; by default every tip
    // counts as there.
    CleaningPlan(KeyValueStore &store, platform::Clock &clock, TipExists tipExists = {}, QObject *parent = nullptr);

    void setTipExists(std::function<bool(const QString &)> exists) { m_exists = std::move(exists); }
    // The zone of the calendar; invalid (the default): the system's, asked
    // each time, so a change of the system's zone is followed at once.
    void setTimeZone(const QTimeZone &zone) { m_zone = zone; }
    QTimeZone timeZone() const;
    QDate today() const;
    qint64 nowMs() const { return m_clock.nowMs(); }

    // The task of a tip as stored (also one switched off), if any.
    std::optional<Task> task(const QString &tip) const;
    // Tasks with an interval whose tip exists, in stored order.
    QList<Task> active() const;
    // Active tasks due today or earlier: the longest overdue first, then by
    // tip.
    QList<Task> dueTasks() const;
    bool hasPlan() const { return !active().isEmpty(); }

    // Sets a tip's interval (a new task counts from today and is due at
    // once until it is done for the first time).
    void setInterval(const QString &tip, plan::Interval interval);
    // Stores today as done. A tip not yet in the plan joins it with the
    // given interval. The task as it was before is kept for undo().
    void markDone(const QString &tip, plan::Interval intervalIfNew);
    // Puts back the task the last markDone changed, as it was; false when
    // there is nothing to undo.
    bool undo();
    bool canUndo() const { return m_undo.has_value(); }
    QString undoTip() const { return m_undo ? m_undo->tip : QString(); }
    void dropUndo()
    {
        if (std::exchange(m_undo, std::nullopt))
            emit undoChanged();
    }

    // Records that the reminder of the task's current due day was shown.
    void markAnnounced(const QString &tip, const QDate &due);

    QTime reminderTime() const;
    void setReminderTime(const QTime &time);

    static Task taskOf(const Record &record);

    // A new day has begun: what is due and how long have changed without
    // any change in the store.
    void dayChanged() { emit changed(); }

signals:
    // The stored plan or the reminder time changed (through any handle).
    void changed();
    // What undo() would put back changed.
    void undoChanged();

private:
    RecordList stored() const;
    void write(const RecordList &list);

    KeyValueStore &m_store;
    platform::Clock &m_clock;
    QTimeZone m_zone;
    std::function<bool(const QString &)> m_exists;
    struct Undo {
        QString tip;
        std::optional<Record> before;  // none: the tip was not in the plan
    };
    std::optional<Undo> m_undo;
};

// Shows each task's reminder once, on its due day at the reminder time:
// scheduled through the platform's timers, and at start for tasks that fell
// due while the app was not running. Which due day was announced is stored
// with the task, so a clock set back or forward, a new time zone or a
// change of summer time shows no reminder twice and skips none: a moment
// that has passed is announced at the next check, and checks come at least
// once an hour.
class PlanReminders : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLongestStepMs = 60LL * 60 * 1000;

    PlanReminders(CleaningPlan &plan, platform::Clock &clock, platform::Timers &timers, platform::Notifier &notifier,
                  QObject *parent = nullptr);
    ~PlanReminders() override;

    // Announces what is due now and schedules the next check.
    void check();

private:
    void schedule(qint64 atMs);

    CleaningPlan &m_plan;
    platform::Clock &m_clock;
    platform::Timers &m_timers;
    platform::Notifier &m_notifier;
    platform::Timers::Id m_next = 0;
    bool m_checking = false;
    QDate m_day;
};

}  // namespace blinkwerk
