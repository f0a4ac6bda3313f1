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
#include <QHash>
#include <QObject>
#include <functional>
#include <QString>
#include <functional>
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

// A notice of the app. One that names a tip (its ViewID) offers to open it:
// the system's notification carries an action, and when the user takes it
// the handler set with setOpenHandler gets the tip, on the UI thread.
//
// A phone build implements the same two calls: Android posts a
// NotificationCompat notice on the app's channel, with the launcher icon
// and a PendingIntent for the main activity that carries the tip as an
// extra (the activity's onNewIntent hands it back to open()); iOS adds a
// UNNotificationRequest with the tip in userInfo, and the
// UNUserNotificationCenter delegate's didReceiveNotificationResponse calls
// open() with it.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString &summary, const QString &body, const QString &tip = QString()) = 0;
    using OpenHandler = std::function<void(const QString &tip)>;
    void setOpenHandler(OpenHandler handler) { m_open = std::move(handler); }

protected:
    // The user took the notice's action.
    void open(const QString &tip) const
    {
        if (m_open && !tip.isEmpty())
            m_open(tip);
    }

private:
    OpenHandler m_open;
};

// Hands a file the app made to the user: on a phone the system's share
// sheet with the file (Android: an ACTION_SEND intent with a FileProvider
// URI; iOS: a UIActivityViewController with the file's URL), on the desktop
// the user's documents folder. The result says where it went.
class DocumentSaver {
public:
    virtual ~DocumentSaver() = default;
    struct Result {
        bool ok = false;
        QString where;  // the file's path, or what the system was handed
        QString error;
    };
    virtual Result saveDocument(const QString &fileName, const QByteArray &bytes) = 0;
};

// ---- desktop --------------------------------------------------------------

// Into the documents folder (XDG_DOCUMENTS_DIR, else ~/Documents), made 0700
// when missing; the file is 0600 and replaces one of the same name.
class DocumentsFolderSaver final : public DocumentSaver {
public:
    explicit DocumentsFolderSaver(QString folder = QString()) : m_folder(std::move(folder)) {}
    Result saveDocument(const QString &fileName, const QByteArray &bytes) override;

private:
    QString m_folder;
};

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

// org.freedesktop.Notifications Notify on the session bus, with the app's
// icon and desktop entry; a notice that names a tip carries the "default"
// action, and the service's ActionInvoked for it opens the tip. Without a
// bus or a notification service the notice is dropped.
class DBusNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    // The app's id: the icon's name in the icon theme and the desktop
    // entry's name without ".desktop".
    explicit DBusNotifier(QString appId = QString(), QObject *parent = nullptr);
    void notify(const QString &summary, const QString &body, const QString &tip = QString()) override;
    // Notices sent whose action may still come: the service's id and the tip.
    const QHash<uint, QString> &pendingActions() const { return m_tips; }

private slots:
    void actionInvoked(uint id, const QString &action);
    void closed(uint id, uint reason);

private:
    QString m_appId;
    bool m_listening = false;
    QHash<uint, QString> m_tips;
};

// Writes a file of the user's: created 0600, replaced as a whole (never
// half written), and a link at the path is replaced, not followed. False
// with the reason in *error.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);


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
