#include "Platform.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace blinkwerk::platform {

namespace {
SystemClock g_clock;
DesktopUrlOpener g_urls;
}  // namespace

Services &services()
{
    static Services s{&g_clock, nullptr, &g_urls, nullptr};
    return s;
}

Clock &clock() { return *services().clock; }
UrlOpener &urls() { return *services().urls; }

Timers &timers()
{
    if (!services().timers) {
        static QtTimers qtTimers;
        services().timers = &qtTimers;
    }
    return *services().timers;
}

DeviceInfo &device()
{
    if (!services().device) {
        static DesktopDevice phone(QSize(1080, 1920), 440, QStringLiteral("de"),
                                   QStringLiteral("Desktop"), OsKind::Other);
        services().device = &phone;
    }
    return *services().device;
}

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

struct QtTimers::Impl {
    QHash<Id, QTimer *> timers;
    Id next = 1;
};

QtTimers::~QtTimers()
{
    if (d)
        qDeleteAll(d->timers);
    delete d;
}

Timers::Id QtTimers::startOneShot(qint64 ms, std::function<void()> callback)
{
    if (!d)
        d = new Impl;
    const Id id = d->next++;
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    // QTimer counts in int milliseconds; longer waits are clamped (24 days).
    timer->setInterval(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, cb = std::move(callback)] {
        if (QTimer *t = d->timers.take(id))
            t->deleteLater();
        cb();
    });
    d->timers.insert(id, timer);
    timer->start();
    return id;
}

void QtTimers::cancel(Id id)
{
    // Stopped at once: deleteLater alone would let a timer that is due fire
    // before the event loop gets round to deleting it.
    if (d)
        if (QTimer *t = d->timers.take(id)) {
            t->stop();
            t->disconnect();
            t->deleteLater();
        }
}

ShiftedClock::ShiftedClock(qint64 startMs) : m_offsetMs(startMs - QDateTime::currentMSecsSinceEpoch()) {}

qint64 ShiftedClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch() + m_offsetMs; }

void DesktopUrlOpener::openUrl(const QString &url) { QDesktopServices::openUrl(QUrl(url)); }

DesktopDevice::DesktopDevice(QSize pixels, double dpi, QString language, QString manufacturer,
                             OsKind os)
    : m_pixels(pixels), m_dpi(dpi), m_language(std::move(language)),
      m_manufacturer(std::move(manufacturer)), m_os(os)
{
}

QString defaultStorePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.blinkwerk");
    // The store makes the folder (for the user alone) when it is missing.
    return dir + QStringLiteral("/blinkwerk.sqlite");
}

}  // namespace blinkwerk::platform
