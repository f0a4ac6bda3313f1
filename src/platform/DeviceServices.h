#pragma once
// Services of the device for the shopping list and the open tip: the system
// share sheet, keeping the screen on, and notifications. Each is a small
// interface; the desktop build ships the implementations below (clipboard,
// freedesktop D-Bus services), a phone build wraps its own system calls, and
// tests use fakes that record the calls.
//
// Every call happens on the UI thread and returns at once: nothing waits for
// a system service that may be slow or missing.

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <QString>
#include <memory>
#include <optional>

class QDBusConnection;

namespace blinkwerk::platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // What happened to the text: handed to the system's share sheet, or,
    // where there is none, copied to the clipboard (the caller confirms that
    // to the user).
    enum class Result { Shared, Copied };
    virtual Result shareText(const QString &subject, const QString &text) = 0;
};

// Keeps the display from dimming and locking. acquire and release may be
// called in any order and any number of times; the last call decides.
class ScreenKeeper {
public:
    virtual ~ScreenKeeper() = default;
    virtual void acquire(const QString &reason) = 0;
    virtual void release() = 0;
};

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString &summary, const QString &body) = 0;
};

// ---- desktop --------------------------------------------------------------

// The text goes to the clipboard of the desktop session.
class ClipboardShareSheet final : public ShareSheet {
public:
    Result shareText(const QString &subject, const QString &text) override;
};

// org.freedesktop.ScreenSaver Inhibit/UnInhibit on the session bus. Without a
// session bus, or without a screen saver service on it, it does nothing.
class DBusScreenKeeper final : public QObject, public ScreenKeeper {
    Q_OBJECT
public:
    explicit DBusScreenKeeper(QObject *parent = nullptr);
    ~DBusScreenKeeper() override;
    void acquire(const QString &reason) override;
    void release() override;
    // The screen saver's cookie while the inhibit is in force.
    std::optional<uint> cookie() const { return m_cookie; }

private:
    void unInhibit(uint cookie);
    bool m_wanted = false;
    bool m_requestPending = false;
    std::optional<uint> m_cookie;
};

// org.freedesktop.Notifications Notify on the session bus; without a bus or
// a notification service the notice is dropped.
class DBusNotifier final : public Notifier {
public:
    void notify(const QString &summary, const QString &body) override;
};

// The session bus of the desktop session. The connection is made once, off
// the GUI thread: a worker first checks that the bus answers its handshake
// within a bound (a bus that accepts the socket and never answers would make
// libdbus wait for ever), then connects. Nothing on the GUI thread waits for
// it; a bus that hangs only means that its services are not there.

// True once the connection is made (never waits; the first call starts
// connecting).
bool sessionBusAvailable();
// Runs `use` on the GUI thread with the session bus: at once when it is
// connected, else once the connection is made, with nullptr when there is
// no bus (none in the session, or none that answers in time). Dropped when
// `context` is destroyed first. Every user of the bus goes through here.
void withSessionBus(QObject *context, std::function<void(QDBusConnection *bus)> use);

}  // namespace blinkwerk::platform
