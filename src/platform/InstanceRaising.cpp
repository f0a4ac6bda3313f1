#include "InstanceRaising.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace blinkwerk::platform {

namespace {
// What a request may be at most: "raise", a space and a token, a newline.
constexpr qint64 kMaxRequest = 600;
constexpr int kMaxToken = 512;
const QByteArray kRaise = QByteArrayLiteral("raise");

// A folder of this user's, 0700, that is not a link: made when missing,
// its mode narrowed when it is ours; false for anything else.
bool privateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}
}  // namespace

QString LocalSocketRaising::socketFolder(const QString &runtimeDir)
{
    return runtimeDir + QStringLiteral("/blinkwerk");
}

QString LocalSocketRaising::socketName(const QString &storePath)
{
    const QFileInfo info(storePath);
    const QString canonical = info.canonicalFilePath();
    const QString identity = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("store-%1.sock").arg(QString::fromLatin1(hash.left(32)));
}

QString LocalSocketRaising::cleanToken(const QByteArray &raw)
{
    if (raw.size() > kMaxToken)
        return {};
    for (const char c : raw)
        if (c < 0x21 || c > 0x7e)
            return {};
    return QString::fromLatin1(raw);
}

LocalSocketRaising::LocalSocketRaising(const QString &storePath, const QString &runtimeDir, QObject *parent)
    : QObject(parent)
{
    const QString runtime =
        runtimeDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeDir;
    if (runtime.isEmpty())
        return;
    const QString folder = socketFolder(runtime);
    if (privateFolder(folder))
        m_socketPath = folder + u'/' + socketName(storePath);
}

LocalSocketRaising::~LocalSocketRaising()
{
    if (m_server)
        m_server->close();  // removes the socket file
}

bool LocalSocketRaising::listen(std::function<void(const QString &)> raise)
{
    if (m_socketPath.isEmpty())
        return false;
    m_raise = std::move(raise);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    }
    // This instance holds the store, so a socket under its name is one
    // that a crashed instance left behind.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine()) {
                    if (peer->bytesAvailable() > kMaxRequest)
                        peer->abort();
                    return;
                }
                const QByteArray line = peer->readLine(kMaxRequest).trimmed();
                peer->disconnectFromServer();
                const qsizetype space = line.indexOf(' ');
                const QByteArray word = space < 0 ? line : line.left(space);
                if (word != kRaise || !m_raise)
                    return;
                m_raise(space < 0 ? QString() : cleanToken(line.mid(space + 1)));
            });
        }
    });
    return true;
}

bool LocalSocketRaising::askRunning(const QString &activationToken, int timeoutMs)
{
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray request = kRaise;
    const QString token = cleanToken(activationToken.toLatin1());
    if (!token.isEmpty())
        request += ' ' + token.toLatin1();
    socket.write(request + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

QString startActivationToken()
{
    for (const char *name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QString token = LocalSocketRaising::cleanToken(qgetenv(name));
        if (!token.isEmpty())
            return token;
    }
    return {};
}

void useActivationToken(const QString &token)
{
    // Qt's Wayland platform takes the token from here when the window asks
    // to be activated (X11 window managers raise on request without one).
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toLatin1());
}

}  // namespace blinkwerk::platform
