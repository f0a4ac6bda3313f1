#pragma once
// Small interfaces over the services the app takes from the device, so the
// logic runs the same on the desktop, on a phone and in tests.

#include <QSize>
#include <QString>
#include <functional>

namespace blinkwerk::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual qint64 nowMs() const = 0;
};

// One-shot timers on the UI thread.
class Timers {
public:
    virtual ~Timers() = default;
    using Id = int;
    virtual Id startOneShot(qint64 ms, std::function<void()> callback) = 0;
    virtual void cancel(Id id) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands a web, mail or store address to the system.
    virtual void openUrl(const QString &url) = 0;
};

enum class OsKind { Android, IOS, Other };

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual QString languageCode() const = 0;  // as the system reports it, e.g. "de"
    virtual QSize screenPixels() const = 0;
    virtual double screenDpi() const = 0;
    virtual QString manufacturer() const = 0;  // the platform's manufacturer/OS string
    virtual OsKind osKind() const = 0;
};

// The services in force. The app installs the desktop implementations at
// start; tests install fakes.
struct Services {
    Clock *clock = nullptr;
    Timers *timers = nullptr;
    UrlOpener *urls = nullptr;
    DeviceInfo *device = nullptr;
};

Services &services();
Clock &clock();
Timers &timers();
UrlOpener &urls();
DeviceInfo &device();

// Desktop implementations.
class SystemClock final : public Clock {
public:
    qint64 nowMs() const override;
};

// The system's clock moved to start at a given moment (the app's --now):
// it runs on from there at the system's pace.
class ShiftedClock final : public Clock {
public:
    explicit ShiftedClock(qint64 startMs);
    qint64 nowMs() const override;

private:
    qint64 m_offsetMs;
};

class QtTimers final : public Timers {
public:
    ~QtTimers() override;
    Id startOneShot(qint64 ms, std::function<void()> callback) override;
    void cancel(Id id) override;

private:
    struct Impl;
    Impl *d = nullptr;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void openUrl(const QString &url) override;
};

// Desktop device: the window emulates a phone unless told otherwise.
class DesktopDevice final : public DeviceInfo {
public:
    DesktopDevice(QSize pixels, double dpi, QString language, QString manufacturer, OsKind os);
    QString languageCode() const override { return m_language; }
    QSize screenPixels() const override { return m_pixels; }
    double screenDpi() const override { return m_dpi; }
    QString manufacturer() const override { return m_manufacturer; }
    OsKind osKind() const override { return m_os; }

private:
    QSize m_pixels;
    double m_dpi;
    QString m_language;
    QString m_manufacturer;
    OsKind m_os;
};

// Default location of the store file in the app's data folder.
QString defaultStorePath();

}  // namespace blinkwerk::platform
