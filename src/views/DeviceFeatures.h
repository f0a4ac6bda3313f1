#pragma once
// The app-wide helpers of the shopping list and the open tip, with the
// device services they use: the share sheet, the waiting-time timers (which
// announce their end through the notifier) and keeping the screen on. One
// object for the app's lifetime; the shell hands it to the screens.
//
// It follows the app into the background and back, so the screen is not
// kept on behind the user's back.

#include "Content/CleaningPlan.h"
#include "Content/KeyValueStore.h"
#include "Content/WaitingTimers.h"
#include "ScreenOnWhileReading.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QObject>

namespace blinkwerk {

class App_Template;

class DeviceFeatures : public QObject {
    Q_OBJECT
public:
    DeviceFeatures(KeyValueStore &store, platform::Clock &clock, platform::Timers &timers, platform::ShareSheet &share,
                   platform::ScreenKeeper &keeper, platform::Notifier &notifier, QObject *parent = nullptr);

    KeyValueStore &store() { return m_store; }
    platform::Timers &timers() { return m_timers; }
    platform::ShareSheet &share() { return m_share; }
    WaitingTimers &waitingTimers() { return m_waitingTimers; }
    ScreenOnWhileReading &screenOn() { return m_screenOn; }
    CleaningPlan &plan() { return m_plan; }
    PlanReminders &reminders() { return m_reminders; }
    // Where an exported calendar goes; nullptr: no export offered.
    platform::DocumentSaver *documents() const { return m_documents; }
    void setDocuments(platform::DocumentSaver *documents) { m_documents = documents; }
    // A notice's action opens its tip in the app's current tab.
    void openTipsIn(App_Template *shell);

private:
    KeyValueStore &m_store;
    platform::Timers &m_timers;
    platform::ShareSheet &m_share;
    WaitingTimers m_waitingTimers;
    ScreenOnWhileReading m_screenOn;
    CleaningPlan m_plan;
    PlanReminders m_reminders;
    platform::Notifier &m_notifier;
    platform::DocumentSaver *m_documents = nullptr;
};

}  // namespace blinkwerk
