#include "DeviceServices.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <QGuiApplication>
#include <QVariantMap>

namespace blinkwerk::platform {

namespace {
const QString kAppName = QStringLiteral("Blinkwerk");
const QString kSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
// A service that does not answer within this time is taken as absent.
constexpr int kCallTimeoutMs = 2000;
}  // namespace

bool sessionBusAvailable()
{
    // Without an address, or the user's bus socket, libdbus would try to
    // autolaunch a bus (and may wait for it); a desktop session has one of
    // the two.
    static const bool available = [] {
        const bool address = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const bool socket = !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
        return (address || socket) && QDBusConnection::sessionBus().isConnected();
    }();
    return available;
}

namespace {
// The connection of every call added for notifications: the one place that
// obtains it, so how it is obtained can change here alone.
std::optional<QDBusConnection> notificationBus()
{
    if (!sessionBusAvailable())
        return std::nullopt;
    return QDBusConnection::sessionBus();
}
}  // namespace

ShareSheet::Result ClipboardShareSheet::shareText(const QString &, const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return Result::Copied;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Written beside the target (0600, as temporary files are made), then
    // renamed over it: rename() replaces a link at the path itself and never
    // writes through it, and a reader sees the old file or the whole new one.
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return fail(file.errorString());
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

DocumentSaver::Result DocumentsFolderSaver::saveDocument(const QString &fileName, const QByteArray &bytes)
{
    Result result;
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        result.error = QStringLiteral("kein Dokumente-Ordner");
        return result;
    }
    QDir dir(folder);
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral(".")))
            return {false, {}, QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(folder)};
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString path = dir.filePath(QFileInfo(fileName).fileName());
    QString error;
    if (!writePrivateFile(path, bytes, &error))
        return {false, {}, error};
    return {true, path, {}};
}

DBusScreenKeeper::DBusScreenKeeper(QObject *parent) : QObject(parent) {}

DBusScreenKeeper::~DBusScreenKeeper()
{
    // The screen saver also drops a dead client's inhibits; say it anyway.
    if (m_cookie)
        unInhibit(*m_cookie);
}

void DBusScreenKeeper::acquire(const QString &reason)
{
    m_wanted = true;
    if (m_cookie || m_requestPending || !sessionBusAvailable())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("Inhibit"));
    call << kAppName << reason;
    m_requestPending = true;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_requestPending = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            return;
        if (m_wanted)
            m_cookie = reply.value();
        else
            unInhibit(reply.value());  // released while the request was under way
    });
}

void DBusScreenKeeper::release()
{
    m_wanted = false;
    if (m_cookie) {
        unInhibit(*m_cookie);
        m_cookie.reset();
    }
}

void DBusScreenKeeper::unInhibit(uint cookie)
{
    if (!sessionBusAvailable())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs);
}

DBusNotifier::DBusNotifier(QString appId, QObject *parent) : QObject(parent), m_appId(std::move(appId)) {}

void DBusNotifier::notify(const QString &summary, const QString &body, const QString &tip)
{
    std::optional<QDBusConnection> bus = notificationBus();
    if (!bus)
        return;
    if (!m_listening && !tip.isEmpty()) {
        // Match rules go out without waiting for the bus's answer.
        bus->connect(kNotifyService, kNotifyPath, kNotifyService, QStringLiteral("ActionInvoked"), this,
                     SLOT(actionInvoked(uint, QString)));
        bus->connect(kNotifyService, kNotifyPath, kNotifyService, QStringLiteral("NotificationClosed"), this,
                     SLOT(closed(uint, uint)));
        m_listening = true;
    }
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    if (!m_appId.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_appId);
    const QStringList actions = tip.isEmpty() ? QStringList()
                                              : QStringList{QStringLiteral("default"), QStringLiteral("Tipp öffnen")};
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyService,
                                                       QStringLiteral("Notify"));
    call << kAppName << uint(0) << m_appId << summary << body << actions << hints << int(-1);
    const QDBusPendingCall pending = bus->asyncCall(call, kCallTimeoutMs);
    if (tip.isEmpty())
        return;
    auto *watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, tip](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            m_tips.insert(reply.value(), tip);
    });
}

void DBusNotifier::actionInvoked(uint id, const QString &action)
{
    // Other apps' notices come with ids this app never got.
    const auto it = m_tips.constFind(id);
    if (it == m_tips.constEnd() || action != QLatin1String("default"))
        return;
    const QString tip = *it;
    m_tips.erase(it);
    open(tip);
}

void DBusNotifier::closed(uint id, uint) { m_tips.remove(id); }

}  // namespace blinkwerk::platform
