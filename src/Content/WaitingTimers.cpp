#include "WaitingTimers.h"
#include "views/Texts.h"
#include "Fields.h"

#include "WaitingTime.h"

namespace blinkwerk {

namespace {
// Long waits (days, weeks) are scheduled in steps of at most a day, so no
// one-shot timer gets an interval beyond what the platform's timers hold.
constexpr qint64 kLongestStepMs = 24LL * 60 * 60 * 1000;

int find(const RecordList &list, const QString &rowKey)
{
    for (int i = 0; i < list.size(); ++i)
        if (rec::text(list[i], keys::Schluessel) == rowKey)
            return i;
    return -1;
}

qint64 endOf(const Record &timer) { return rec::text(timer, keys::Ende).toLongLong(); }
}  // namespace

WaitingTimers::WaitingTimers(KeyValueStore &store, platform::Clock &clock, platform::Timers &timers,
                             platform::Notifier &notifier, QObject *parent)
    : QObject(parent), m_store(store), m_clock(clock), m_timers(timers), m_notifier(notifier)
{
    for (const Record &timer : stored())
        if (!rec::isX(timer, keys::Gemeldet))
            schedule(rec::text(timer, keys::Schluessel), endOf(timer));
}

WaitingTimers::~WaitingTimers()
{
    for (platform::Timers::Id id : std::as_const(m_scheduled))
        m_timers.cancel(id);
}

RecordList WaitingTimers::stored() const { return rec::fromVariant(m_store.read(keys::Einwirkzeiten)); }

void WaitingTimers::write(const RecordList &list) { m_store.setAndSave(keys::Einwirkzeiten, rec::toVariantList(list)); }

void WaitingTimers::start(const QString &rowKey, const QString &tipTitle, qint64 durationMs)
{
    if (rowKey.isEmpty() || durationMs <= 0)
        return;
    RecordList list = stored();
    const qint64 end = m_clock.nowMs() + durationMs;
    const Record timer{{keys::Schluessel, rowKey},
                       {keys::Titel, tipTitle},
                       {keys::Dauer, QString::number(durationMs)},
                       {keys::Ende, QString::number(end)},
                       {keys::Gemeldet, QString()}};
    const int at = find(list, rowKey);
    if (at >= 0)
        list[at] = timer;
    else
        list.append(timer);
    write(list);
    schedule(rowKey, end);
    emit changed(rowKey);
}

void WaitingTimers::reset(const QString &rowKey)
{
    RecordList list = stored();
    const int at = find(list, rowKey);
    if (at < 0)
        return;
    list.removeAt(at);
    write(list);
    if (auto id = m_scheduled.take(rowKey))
        m_timers.cancel(id);
    emit changed(rowKey);
}

WaitingTimers::State WaitingTimers::state(const QString &rowKey) const
{
    const RecordList list = stored();
    const int at = find(list, rowKey);
    if (at < 0)
        return State::Idle;
    return rec::isX(list[at], keys::Gemeldet) ? State::Finished : State::Running;
}

qint64 WaitingTimers::remainingMs(const QString &rowKey) const
{
    const RecordList list = stored();
    const int at = find(list, rowKey);
    if (at < 0 || rec::isX(list[at], keys::Gemeldet))
        return 0;
    return std::max<qint64>(0, endOf(list[at]) - m_clock.nowMs());
}

qint64 WaitingTimers::durationMs(const QString &rowKey) const
{
    const RecordList list = stored();
    const int at = find(list, rowKey);
    return at < 0 ? 0 : rec::text(list[at], keys::Dauer).toLongLong();
}

void WaitingTimers::schedule(const QString &rowKey, qint64 endMs)
{
    if (auto id = m_scheduled.take(rowKey))
        m_timers.cancel(id);
    const qint64 left = endMs - m_clock.nowMs();
    if (left <= 0) {
        due(rowKey);
        return;
    }
    m_scheduled.insert(rowKey, m_timers.startOneShot(std::min(left, kLongestStepMs), [this, rowKey] {
        m_scheduled.remove(rowKey);
        due(rowKey);
    }));
}

void WaitingTimers::due(const QString &rowKey)
{
    RecordList list = stored();
    const int at = find(list, rowKey);
    if (at < 0 || rec::isX(list[at], keys::Gemeldet))
        return;
    const qint64 end = endOf(list[at]);
    if (end > m_clock.nowMs()) {  // a step of a long wait
        schedule(rowKey, end);
        return;
    }
    list[at].insert(keys::Gemeldet, QStringLiteral("x"));
    write(list);
    announce(list[at]);
    emit changed(rowKey);
}

void WaitingTimers::announce(const Record &timer)
{
    m_notifier.notify(texts::FertigTitel.arg(rec::text(timer, keys::Titel)),
                      texts::EinwirkdauerIstUm
                          .arg(waiting::durationText(rec::text(timer, keys::Dauer).toLongLong())),
                      rec::text(timer, keys::Titel));  // a tip's title is its ViewID
}

}  // namespace blinkwerk
