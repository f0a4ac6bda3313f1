#include "DeviceServices.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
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

std::optional<QDBusConnection> sessionBus()
{
    if (!sessionBusAvailable())
        return std::nullopt;
    return QDBusConnection::sessionBus();
}

ShareSheet::Result ClipboardShareSheet::shareText(const QString &, const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return Result::Copied;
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

void DBusNotifier::notify(const QString &summary, const QString &body)
{
    if (!sessionBusAvailable())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyService,
                                                       QStringLiteral("Notify"));
    call << kAppName << uint(0) << QString() << summary << body << QStringList()
         << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}} << int(-1);
    QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs);
}

}  // namespace blinkwerk::platform
