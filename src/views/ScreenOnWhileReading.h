#pragma once
// Keeps the screen on while a tip is open, so it does not lock while the
// user's hands are wet.
//
// Screens report when a tip becomes visible and when it stops being so
// (each with a token of their own, so the order of one screen's hide and the
// next one's show does not matter); the shell reports when the app goes to
// the background and comes back. The screen stays on while some tip is
// shown and the app is in front, for at most 30 minutes after a tip was last
// shown or the app last came to the front.

#include "Content/Fields.h"
#include "Content/Record.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QSet>

namespace blinkwerk {

class ScreenOnWhileReading {
public:
    static constexpr qint64 kLongestMs = 30LL * 60 * 1000;

    ScreenOnWhileReading(platform::ScreenKeeper &keeper, platform::Timers &timers);
    ~ScreenOnWhileReading();
    ScreenOnWhileReading(const ScreenOnWhileReading &) = delete;
    ScreenOnWhileReading &operator=(const ScreenOnWhileReading &) = delete;

    void tipShown(const void *token);
    void tipHidden(const void *token);
    void setForeground(bool foreground);

    bool held() const { return m_held; }

    // Whether the entry of this header is a tip (and not the start page,
    // the shopping list, the imprint, …): tips are listed A–Z.
    static bool isTip(const Record &header)
    {
        return rec::text(header, fields::ViewGruppeID) == fields::AlleHausmittel;
    }

private:
    void take();
    void letGo();

    platform::ScreenKeeper &m_keeper;
    platform::Timers &m_timers;
    QSet<const void *> m_shown;
    bool m_foreground = true;
    bool m_held = false;
    platform::Timers::Id m_timer = 0;
};

}  // namespace blinkwerk
