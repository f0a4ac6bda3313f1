#include "ScreenOnWhileReading.h"
#include "Texts.h"

namespace blinkwerk {

ScreenOnWhileReading::ScreenOnWhileReading(platform::ScreenKeeper &keeper, platform::Timers &timers)
    : m_keeper(keeper), m_timers(timers)
{
}

ScreenOnWhileReading::~ScreenOnWhileReading() { letGo(); }

void ScreenOnWhileReading::tipShown(const void *token)
{
    m_shown.insert(token);
    if (m_foreground)
        take();
}

void ScreenOnWhileReading::tipHidden(const void *token)
{
    m_shown.remove(token);
    if (m_shown.isEmpty())
        letGo();
}

void ScreenOnWhileReading::setForeground(bool foreground)
{
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    if (!foreground)
        letGo();
    else if (!m_shown.isEmpty())
        take();
}

void ScreenOnWhileReading::take()
{
    if (m_timer)
        m_timers.cancel(m_timer);
    m_timer = m_timers.startOneShot(kLongestMs, [this] {
        m_timer = 0;
        letGo();
    });
    if (!m_held) {
        m_held = true;
        m_keeper.acquire(texts::BildschirmBleibtAn);
    }
}

void ScreenOnWhileReading::letGo()
{
    if (m_timer)
        m_timers.cancel(m_timer);
    m_timer = 0;
    if (m_held) {
        m_held = false;
        m_keeper.release();
    }
}

}  // namespace blinkwerk
