#pragma once
// The timers of the waiting times ("Einwirkdauer:" paragraphs), for the whole
// app: a timer keeps running when its tip is left and across restarts, and
// its end is announced by a notification whichever screen is open.
//
// All timers live in the store under one key of their own, "Einwirkzeiten":
// a list of records {Schluessel: row key of the paragraph, Titel: the tip's
// title, Dauer, Ende: decimal milliseconds since the Unix epoch, Gemeldet:
// "x" once the end was announced}, saved at once on every change. A finished
// timer stays in the list (its row shows "fertig") until it is started again
// or reset.

#include "KeyValueStore.h"
#include "Record.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QHash>
#include <QObject>

namespace blinkwerk {

class WaitingTimers : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Running, Finished };

    // Picks up the stored timers: running ones are scheduled again, ones that
    // ended while the app was not running are announced now.
    WaitingTimers(KeyValueStore &store, platform::Clock &clock, platform::Timers &timers,
                  platform::Notifier &notifier, QObject *parent = nullptr);
    ~WaitingTimers() override;

    // Starts (or starts again) the timer of a paragraph.
    void start(const QString &rowKey, const QString &tipTitle, qint64 durationMs);
    // Back to no timer.
    void reset(const QString &rowKey);

    State state(const QString &rowKey) const;
    qint64 remainingMs(const QString &rowKey) const;  // 0 unless running
    qint64 durationMs(const QString &rowKey) const;   // 0 without timer

signals:
    // A timer of this row key started, ended or was reset.
    void changed(const QString &rowKey);

private:
    RecordList stored() const;
    void write(const RecordList &list);
    void schedule(const QString &rowKey, qint64 endMs);
    void due(const QString &rowKey);
    void announce(const Record &timer);

    KeyValueStore &m_store;
    platform::Clock &m_clock;
    platform::Timers &m_timers;
    platform::Notifier &m_notifier;
    QHash<QString, platform::Timers::Id> m_scheduled;
};

}  // namespace blinkwerk
