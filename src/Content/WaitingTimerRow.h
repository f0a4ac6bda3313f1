#pragma once
// The timer of one "Einwirkdauer:" paragraph as its row shows it: a small
// button with the time the paragraph names, the countdown while it runs and
// "fertig" when it has run out. The timer itself lives in WaitingTimers and
// goes on when the row is gone.

#include "WaitingTimers.h"

#include <QObject>

namespace blinkwerk {

class WaitingTimerRow : public QObject {
    Q_OBJECT
    // The paragraph names a time; without one the row has no timer.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(QString durationText READ durationText CONSTANT)
    // "idle", "running" or "finished".
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    // "Timer: 15 Minuten", "noch 14:59", "fertig".
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // What the button does, for screen readers.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)

public:
    static constexpr qint64 kTickMs = 1000;

    WaitingTimerRow(WaitingTimers &timers, platform::Timers &ticks, QString rowKey, QString tipTitle,
                    const QString &paragraph, QObject *parent = nullptr);
    ~WaitingTimerRow() override;

    bool available() const { return m_durationMs > 0; }
    QString durationText() const;
    QString stateName() const;
    QString text() const;
    QString accessibleName() const;

    // Idle: starts the timer. Running: stops it. Finished: back to idle.
    Q_INVOKABLE void tap();

signals:
    void changed();
    // The timer ran out while this row was there (not when it comes back
    // to one that ended before).
    void ended();

private:
    void follow();

    WaitingTimers &m_timers;
    platform::Timers &m_ticks;
    QString m_rowKey;
    QString m_tipTitle;
    qint64 m_durationMs = 0;
    platform::Timers::Id m_tick = 0;
    WaitingTimers::State m_last = WaitingTimers::State::Idle;
    bool m_followed = false;
};

}  // namespace blinkwerk
