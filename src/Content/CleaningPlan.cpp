#include "CleaningPlan.h"
#include "views/Texts.h"
#include "Fields.h"

#include "CatalogueData.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace blinkwerk {

namespace plan {

const QList<Choice> &choices()
{
    static const QList<Choice> all{
        {Interval::Off, QStringLiteral("aus"), texts::IntervallAus},
        {Interval::Week, QStringLiteral("1w"), texts::JedeWoche},
        {Interval::TwoWeeks, QStringLiteral("2w"), texts::Alle2Wochen},
        {Interval::Month, QStringLiteral("1m"), texts::JedenMonat},
        {Interval::ThreeMonths, QStringLiteral("3m"), texts::Alle3Monate},
        {Interval::SixMonths, QStringLiteral("6m"), texts::Alle6Monate},
        {Interval::Year, QStringLiteral("1j"), texts::JedesJahr},
    };
    return all;
}

std::optional<Interval> fromCode(const QString &code)
{
    for (const Choice &c : choices())
        if (c.code == code)
            return c.interval;
    return std::nullopt;
}

QString codeOf(Interval interval) { return choices().at(int(interval)).code; }

QString titleOf(Interval interval) { return choices().at(int(interval)).title; }

QDate addInterval(const QDate &from, Interval interval)
{
    if (!from.isValid())
        return {};
    // QDate's month and year steps keep the day where the month has it and
    // take the month's last day where it has not.
    switch (interval) {
    case Interval::Off:
        return {};
    case Interval::Week:
        return from.addDays(7);
    case Interval::TwoWeeks:
        return from.addDays(14);
    case Interval::Month:
        return from.addMonths(1);
    case Interval::ThreeMonths:
        return from.addMonths(3);
    case Interval::SixMonths:
        return from.addMonths(6);
    case Interval::Year:
        return from.addYears(1);
    }
    return {};
}

QDate localDate(qint64 ms, const QTimeZone &zone) { return QDateTime::fromMSecsSinceEpoch(ms, zone).date(); }

qint64 momentOf(const QDate &day, const QTime &time, const QTimeZone &zone)
{
    const qint64 startOfDay = QDateTime(day, QTime(0, 0), zone).toMSecsSinceEpoch();
    // Walk from the day's start by the zone's own offsets: the first instant
    // whose wall clock shows the time or later on that day.
    qint64 guess = QDateTime(day, time, zone).toMSecsSinceEpoch();
    for (int i = 0; i < 3; ++i) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(guess, zone);
        if (local.date() == day && local.time() >= time)
            break;
        guess += 30LL * 60 * 1000;  // skipped wall time: the day reaches it later
    }
    // A time that comes twice: its first coming, one offset change earlier.
    const qint64 earlier = guess - 60LL * 60 * 1000;
    const QDateTime before = QDateTime::fromMSecsSinceEpoch(earlier, zone);
    if (earlier >= startOfDay && before.date() == day && before.time() == time)
        guess = earlier;
    return guess;
}

QString dueText(const QDate &due, const QDate &today)
{
    const qint64 days = today.daysTo(due);
    if (days == 0)
        return texts::HeuteFaellig;
    if (days == 1)
        return texts::MorgenFaellig;
    if (days > 1)
        return texts::FaelligInTagen.arg(days);
    if (days == -1)
        return texts::SeitGesternFaellig;
    return texts::SeitTagenFaellig.arg(-days);
}

QString dateText(const QDate &day) { return QLocale(QLocale::German).toString(day, QStringLiteral("d. MMMM yyyy")); }

QString isoDate(const QDate &day) { return day.isValid() ? day.toString(Qt::ISODate) : QString(); }

QDate parseIsoDate(const QString &text)
{
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

Interval suggestedInterval(const QString &tip)
{
    static const QHash<QString, Interval> table = [] {
        QHash<QString, Interval> out;
        const catalogue::RawTable &t = catalogue::intervalsDe;
        for (int i = 0; i < t.count; ++i) {
            QString viewId, code;
            for (unsigned f = 0; f < t.records[i].count; ++f) {
                const catalogue::RawField &field = t.field(t.records[i], f);
                const QString name = QString::fromUtf8(t.text(field.name));
                (name == fields::ViewID ? viewId : code) = QString::fromUtf8(t.text(field.value));
            }
            if (const auto interval = fromCode(code))
                out.insert(viewId, *interval);
        }
        return out;
    }();
    return table.value(tip, Interval::Off);
}

}  // namespace plan

namespace {

int find(const RecordList &list, const QString &tip)
{
    for (int i = 0; i < list.size(); ++i)
        if (rec::text(list[i], keys::Tipp) == tip)
            return i;
    return -1;
}
}  // namespace

CleaningPlan::CleaningPlan(KeyValueStore &store, platform::Clock &clock, TipExists tipExists, QObject *parent)
    : QObject(parent), m_store(store), m_clock(clock), m_exists(std::move(tipExists))
{
    connect(&m_store.notifier(), &StoreNotifier::valueChanged, this, [this](const QString &key) {
        if (key == keys::Putzplan || key == keys::PutzplanUhrzeit)
            emit changed();
    });
}

QTimeZone CleaningPlan::timeZone() const { return m_zone.isValid() ? m_zone : QTimeZone::systemTimeZone(); }

QDate CleaningPlan::today() const { return plan::localDate(m_clock.nowMs(), timeZone()); }

RecordList CleaningPlan::stored() const { return rec::fromVariant(m_store.read(keys::Putzplan)); }

void CleaningPlan::write(const RecordList &list) { m_store.setAndSave(keys::Putzplan, rec::toVariantList(list)); }

CleaningPlan::Task CleaningPlan::taskOf(const Record &record)
{
    Task t;
    t.tip = rec::text(record, keys::Tipp);
    t.interval = plan::fromCode(rec::text(record, keys::Intervall)).value_or(plan::Interval::Off);
    t.last = plan::parseIsoDate(rec::text(record, keys::Zuletzt));
    t.since = plan::parseIsoDate(rec::text(record, keys::Seit));
    t.announced = plan::parseIsoDate(rec::text(record, keys::Gemeldet));
    if (t.interval != plan::Interval::Off)
        t.due = t.last.isValid() ? plan::addInterval(t.last, t.interval) : t.since;
    return t;
}

std::optional<CleaningPlan::Task> CleaningPlan::task(const QString &tip) const
{
    const RecordList list = stored();
    const int at = find(list, tip);
    if (at < 0)
        return std::nullopt;
    return taskOf(list[at]);
}

QList<CleaningPlan::Task> CleaningPlan::active() const
{
    QList<Task> out;
    for (const Record &r : stored()) {
        Task t = taskOf(r);
        if (t.interval == plan::Interval::Off || !t.due.isValid() || (m_exists && !m_exists(t.tip)))
            continue;
        out.append(std::move(t));
    }
    return out;
}

QList<CleaningPlan::Task> CleaningPlan::dueTasks() const
{
    const QDate now = today();
    QList<Task> out;
    for (Task &t : active())
        if (t.due <= now)
            out.append(std::move(t));
    std::stable_sort(out.begin(), out.end(), [](const Task &a, const Task &b) {
        return a.due != b.due ? a.due < b.due : a.tip < b.tip;
    });
    return out;
}

void CleaningPlan::setInterval(const QString &tip, plan::Interval interval)
{
    if (tip.isEmpty())
        return;
    RecordList list = stored();
    int at = find(list, tip);
    if (at < 0) {
        if (interval == plan::Interval::Off)
            return;
        list.append(Record{{keys::Tipp, tip}, {keys::Zuletzt, QString()}, {keys::Seit, plan::isoDate(today())}, {keys::Gemeldet, QString()}});
        at = int(list.size()) - 1;
    }
    list[at].insert(keys::Intervall, plan::codeOf(interval));
    // Whoever sets the interval sees what is due now: no reminder of it.
    const Task t = taskOf(list[at]);
    if (t.due.isValid() && t.due <= today())
        list[at].insert(keys::Gemeldet, plan::isoDate(t.due));
    write(list);
}

void CleaningPlan::markDone(const QString &tip, plan::Interval intervalIfNew)
{
    if (tip.isEmpty())
        return;
    RecordList list = stored();
    const int at = find(list, tip);
    m_undo = Undo{tip, at < 0 ? std::nullopt : std::optional<Record>(list[at])};
    const QString day = plan::isoDate(today());
    if (at < 0)
        list.append(Record{{keys::Tipp, tip},
                           {keys::Intervall, plan::codeOf(intervalIfNew)},
                           {keys::Zuletzt, day},
                           {keys::Seit, day},
                           {keys::Gemeldet, QString()}});
    else
        list[at].insert(keys::Zuletzt, day);
    write(list);
    emit undoChanged();
}

bool CleaningPlan::undo()
{
    if (!m_undo)
        return false;
    const Undo u = *std::exchange(m_undo, std::nullopt);
    RecordList list = stored();
    const int at = find(list, u.tip);
    if (u.before) {
        // The interval chosen since stays; the day done goes back.
        Record back = *u.before;
        if (at >= 0)
            back.insert(keys::Intervall, rec::text(list[at], keys::Intervall));
        if (at >= 0)
            list[at] = back;
        else
            list.append(back);
    } else if (at >= 0) {
        list.removeAt(at);
    }
    write(list);
    emit undoChanged();
    return true;
}

void CleaningPlan::markAnnounced(const QString &tip, const QDate &due)
{
    RecordList list = stored();
    const int at = find(list, tip);
    if (at < 0)
        return;
    list[at].insert(keys::Gemeldet, plan::isoDate(due));
    write(list);
}

QTime CleaningPlan::reminderTime() const
{
    const QTime t = QTime::fromString(m_store.read(keys::PutzplanUhrzeit).toString(), QStringLiteral("HH:mm"));
    return t.isValid() ? t : kDefaultTime;
}

void CleaningPlan::setReminderTime(const QTime &time)
{
    if (time.isValid())
        m_store.setAndSave(keys::PutzplanUhrzeit, time.toString(QStringLiteral("HH:mm")));
}

// ---- reminders ---------------------------------------------------------------

PlanReminders::PlanReminders(CleaningPlan &plan, platform::Clock &clock, platform::Timers &timers,
                             platform::Notifier &notifier, QObject *parent)
    : QObject(parent), m_plan(plan), m_clock(clock), m_timers(timers), m_notifier(notifier)
{
    connect(&m_plan, &CleaningPlan::changed, this, &PlanReminders::check);
    check();
}

PlanReminders::~PlanReminders()
{
    if (m_next)
        m_timers.cancel(m_next);
}

void PlanReminders::check()
{
    if (m_checking)
        return;
    m_checking = true;
    const qint64 now = m_clock.nowMs();
    const QTimeZone zone = m_plan.timeZone();
    const QTime at = m_plan.reminderTime();
    const QDate today = m_plan.today();
    // Screens that show the plan learn of each new day (at midnight, or at
    // the first check after the clock or the zone moved).
    std::optional<qint64> next = plan::momentOf(today.addDays(1), QTime(0, 0), zone);
    const bool newDay = m_day.isValid() && m_day != today;
    m_day = today;
    for (const CleaningPlan::Task &t : m_plan.active()) {
        if (t.announced == t.due)
            continue;
        const qint64 moment = plan::momentOf(t.due, at, zone);
        if (moment <= now) {
            m_plan.markAnnounced(t.tip, t.due);
            QString when = plan::dueText(t.due, today);
            when[0] = when[0].toUpper();
            const QString body = t.last.isValid()
                                     ? texts::FaelligZuletzt.arg(when, plan::dateText(t.last))
                                     : texts::FaelligNochNie.arg(when);
            m_notifier.notify(texts::FaelligTitel.arg(t.tip), body, t.tip);
        } else if (!next || moment < *next) {
            next = moment;
        }
    }
    m_checking = false;
    schedule(*next);
    if (newDay)
        m_plan.dayChanged();
}

void PlanReminders::schedule(qint64 atMs)
{
    if (m_next)
        m_timers.cancel(m_next);
    // In steps of at most an hour: a clock set forward meanwhile is noticed
    // within the hour, one set back only makes the step come early.
    const qint64 left = std::clamp<qint64>(atMs - m_clock.nowMs(), 1, kLongestStepMs);
    m_next = m_timers.startOneShot(left, [this] {
        m_next = 0;
        check();
    });
}

}  // namespace blinkwerk
