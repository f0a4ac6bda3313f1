#include "WaitingTimerRow.h"
#include "views/Texts.h"

#include "WaitingTime.h"

namespace blinkwerk {

WaitingTimerRow::WaitingTimerRow(WaitingTimers &timers, platform::Timers &ticks, QString rowKey, QString tipTitle,
                                 const QString &paragraph, QObject *parent)
    : QObject(parent), m_timers(timers), m_ticks(ticks), m_rowKey(std::move(rowKey)), m_tipTitle(std::move(tipTitle)),
      m_durationMs(waiting::parseDuration(paragraph).value_or(0))
{
    connect(&m_timers, &WaitingTimers::changed, this, [this](const QString &key) {
        if (key == m_rowKey)
            follow();
    });
    follow();
}

WaitingTimerRow::~WaitingTimerRow()
{
    if (m_tick)
        m_ticks.cancel(m_tick);
}

QString WaitingTimerRow::durationText() const { return available() ? waiting::durationText(m_durationMs) : QString(); }

QString WaitingTimerRow::stateName() const
{
    switch (m_timers.state(m_rowKey)) {
    case WaitingTimers::State::Running:
        return QStringLiteral("running");
    case WaitingTimers::State::Finished:
        return QStringLiteral("finished");
    case WaitingTimers::State::Idle:
        break;
    }
    return QStringLiteral("idle");
}

QString WaitingTimerRow::text() const
{
    switch (m_timers.state(m_rowKey)) {
    case WaitingTimers::State::Running:
        return texts::TimerNoch.arg(waiting::countdownText(m_timers.remainingMs(m_rowKey)));
    case WaitingTimers::State::Finished:
        return texts::TimerFertig;
    case WaitingTimers::State::Idle:
        break;
    }
    return available() ? texts::TimerDauer.arg(durationText()) : QString();
}

QString WaitingTimerRow::accessibleName() const
{
    switch (m_timers.state(m_rowKey)) {
    case WaitingTimers::State::Running:
        return texts::TimerLaeuft.arg(text());
    case WaitingTimers::State::Finished:
        return texts::TimerZuruecksetzen;
    case WaitingTimers::State::Idle:
        break;
    }
    return texts::TimerStarten.arg(durationText());
}

void WaitingTimerRow::tap()
{
    if (!available())
        return;
    if (m_timers.state(m_rowKey) == WaitingTimers::State::Idle)
        m_timers.start(m_rowKey, m_tipTitle, m_durationMs);
    else
        m_timers.reset(m_rowKey);
}

// Redraws now and, while the timer runs, once a second: on the second
// boundary of the time left, so the shown seconds step evenly.
void WaitingTimerRow::follow()
{
    if (m_tick)
        m_ticks.cancel(m_tick);
    m_tick = 0;
    const WaitingTimers::State state = m_timers.state(m_rowKey);
    const bool ended = m_followed && m_last == WaitingTimers::State::Running && state == WaitingTimers::State::Finished;
    m_last = state;
    m_followed = true;
    if (state == WaitingTimers::State::Running) {
        const qint64 left = m_timers.remainingMs(m_rowKey);
        const qint64 step = left % kTickMs == 0 ? kTickMs : left % kTickMs;
        m_tick = m_ticks.startOneShot(step, [this] {
            m_tick = 0;
            follow();
        });
    }
    emit changed();
    if (ended)
        emit this->ended();
}

}  // namespace blinkwerk
