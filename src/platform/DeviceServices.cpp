#include "DeviceServices.h"
#include "views/Texts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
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
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

namespace {

// How long the worker waits for the bus to answer its handshake, and how
// long the GUI thread keeps users waiting before it takes the bus as absent.
constexpr int kHandshakeMs = 2000;
constexpr int kConnectBoundMs = 4000;

// A Unix socket of a bus address ("unix:path=..." or "unix:abstract=...",
// the first of a list separated by ';'), with D-Bus's escapes undone.
struct BusSocket {
    QByteArray name;
    bool abstract = false;
};

std::optional<BusSocket> unixSocketOf(const QByteArray &address)
{
    for (const QByteArray &entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        for (const QByteArray &pair : entry.mid(5).split(',')) {
            const bool path = pair.startsWith("path=");
            if (path || pair.startsWith("abstract="))
                return BusSocket{QByteArray::fromPercentEncoding(pair.mid(path ? 5 : 9)), !path};
        }
    }
    return std::nullopt;
}

// Whether the bus at `socketName` answers the first line of the handshake
// within `ms`. Only the answer matters (OK or REJECTED): a bus that answers
// takes part in the rest of the handshake as well.
bool busAnswers(const BusSocket &bus, int ms)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = bus.abstract ? 1 : 0;
    if (bus.name.isEmpty() || size_t(bus.name.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, bus.name.constData(), size_t(bus.name.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(bus.name.size()) +
                                       (bus.abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(ms);
    const auto waitFor = [&](short events) {
        for (;;) {
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
            if (n > 0)
                return (p.revents & events) != 0;
            if (n == 0 || errno != EINTR)
                return false;
        }
    };
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0 ||
        (errno == EINPROGRESS && waitFor(POLLOUT))) {
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                                 QByteArray::number(qulonglong(::geteuid())).toHex() + "\r\n";
        qsizetype sent = 0;
        while (error == 0 && sent < hello.size()) {
            const ssize_t n = ::send(fd, hello.constData() + sent, size_t(hello.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else if (n < 0 && errno == EAGAIN && waitFor(POLLOUT))
                continue;
            else
                break;
        }
        char reply[64];
        while (sent == hello.size() && waitFor(POLLIN)) {
            const ssize_t n = ::recv(fd, reply, sizeof reply, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            answered = n > 0;
            break;
        }
    }
    ::close(fd);
    return answered;
}

// The state of the connection; GUI thread only.
enum class BusState { NotAsked, Connecting, Connected, Absent };
struct BusConnection {
    BusState state = BusState::NotAsked;
    std::optional<QDBusConnection> bus;
    std::vector<std::pair<QPointer<QObject>, std::function<void(QDBusConnection *)>>> waiting;
};

BusConnection &busConnection()
{
    static BusConnection connection;
    return connection;
}

// The worker posts its result only while the application object lives.
std::mutex appLock;
bool appAlive = false;

void busSettled(std::optional<QDBusConnection> bus)
{
    BusConnection &c = busConnection();
    if (c.state == BusState::Connected)
        return;
    if (bus)
        c.bus = std::move(bus);
    // A connection made after the bound still serves every later user.
    c.state = c.bus ? BusState::Connected : BusState::Absent;
    auto waiting = std::move(c.waiting);
    c.waiting.clear();
    for (auto &[context, use] : waiting)
        if (context)
            use(c.bus ? &*c.bus : nullptr);
}

void startConnecting()
{
    BusConnection &c = busConnection();
    c.state = BusState::Connecting;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an address, or the user's bus socket, libdbus would try to
    // autolaunch a bus; a desktop session has one of the two.
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (address.isEmpty() && !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        address = "unix:path=" + QFile::encodeName(runtime + QStringLiteral("/bus"));
    if (!app || address.isEmpty()) {
        c.state = BusState::Absent;
        return;
    }
    const std::optional<BusSocket> socket = unixSocketOf(address);
    {
        std::lock_guard lock(appLock);
        appAlive = true;
    }
    qAddPostRoutine([] {
        std::lock_guard lock(appLock);
        appAlive = false;
    });
    std::thread([socket, app] {
        // Other transports are not checked first; the bound below still
        // keeps the GUI thread from waiting for them.
        std::optional<QDBusConnection> bus;
        if (!socket || busAnswers(*socket, kHandshakeMs)) {
            QDBusConnection connection = QDBusConnection::sessionBus();
            if (connection.isConnected())
                bus = connection;
        }
        std::lock_guard lock(appLock);
        if (appAlive)
            QMetaObject::invokeMethod(app, [bus] { busSettled(bus); }, Qt::QueuedConnection);
    }).detach();
    QTimer::singleShot(kConnectBoundMs, app, [] {
        if (busConnection().state == BusState::Connecting)
            busSettled(std::nullopt);
    });
}

}  // namespace

bool sessionBusAvailable()
{
    BusConnection &c = busConnection();
    if (c.state == BusState::NotAsked)
        startConnecting();
    return c.state == BusState::Connected;
}

void withSessionBus(QObject *context, std::function<void(QDBusConnection *bus)> use)
{
    BusConnection &c = busConnection();
    if (c.state == BusState::NotAsked)
        startConnecting();
    switch (c.state) {
    case BusState::Connected:
        use(&*c.bus);
        break;
    case BusState::Absent:
        use(nullptr);
        break;
    default:
        c.waiting.emplace_back(context ? context : QCoreApplication::instance(), std::move(use));
    }
}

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
        result.error = texts::KeinDokumenteOrdner;
        return result;
    }
    QDir dir(folder);
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral(".")))
            return {false, {}, texts::OrdnerNichtAnlegbar.arg(folder)};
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
    if (m_cookie || m_requestPending)
        return;
    m_requestPending = true;
    withSessionBus(this, [this, reason](QDBusConnection *bus) {
        if (!bus || !m_wanted) {
            m_requestPending = false;  // no bus, or released while it was connecting
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                           QStringLiteral("Inhibit"));
        call << kAppName << reason;
        auto *watcher = new QDBusPendingCallWatcher(bus->asyncCall(call, kCallTimeoutMs), this);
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
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    // A cookie comes only from a connected bus.
    withSessionBus(nullptr, [call](QDBusConnection *bus) {
        if (bus)
            bus->asyncCall(call, kCallTimeoutMs);
    });
}

DBusNotifier::DBusNotifier(QString appId, QObject *parent) : QObject(parent), m_appId(std::move(appId)) {}

void DBusNotifier::notify(const QString &summary, const QString &body, const QString &tip)
{
    withSessionBus(this, [this, summary, body, tip](QDBusConnection *bus) {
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
        const QStringList actions = tip.isEmpty()
                                        ? QStringList()
                                        : QStringList{QStringLiteral("default"), texts::TippOeffnen};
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
