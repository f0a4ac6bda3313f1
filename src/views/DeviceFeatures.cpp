#include "DeviceFeatures.h"

#include <QGuiApplication>

namespace blinkwerk {

DeviceFeatures::DeviceFeatures(KeyValueStore &store, platform::Clock &clock, platform::Timers &timers,
                               platform::ShareSheet &share, platform::ScreenKeeper &keeper,
                               platform::Notifier &notifier, QObject *parent)
    : QObject(parent), m_store(store), m_timers(timers), m_share(share),
      m_waitingTimers(store, clock, timers, notifier), m_screenOn(keeper, timers)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { m_screenOn.setForeground(state == Qt::ApplicationActive); });
}

}  // namespace blinkwerk
