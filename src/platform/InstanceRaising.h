#pragma once
// One window per store: a start on a store that another instance of the app
// has open asks that instance to come to the front, then ends. A small
// interface; the desktop implementation below uses a local socket, a phone
// needs none (the system keeps one instance).

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace blinkwerk::platform {

class InstanceRaising {
public:
    virtual ~InstanceRaising() = default;
    // In the running instance: from now on `raise` runs (on the UI thread)
    // whenever another start asks; with the activation token that start was
    // given by the desktop ("" when none). False when nobody can ask.
    virtual bool listen(std::function<void(const QString &activationToken)> raise) = 0;
    // In a second start: asks the running instance, waiting at most
    // `timeoutMs`; true once the request was handed over.
    virtual bool askRunning(const QString &activationToken, int timeoutMs) = 0;
};

// A local socket in the user's runtime folder (a folder of its own, 0700,
// the socket 0600), named after the store file's canonical path, so that
// starts on the same store meet and starts on others do not. Only the
// running instance, which holds the store, removes a socket left behind.
class LocalSocketRaising final : public QObject, public InstanceRaising {
    Q_OBJECT
public:
    // `runtimeDir` empty: $XDG_RUNTIME_DIR (Qt's runtime location).
    explicit LocalSocketRaising(const QString &storePath, const QString &runtimeDir = {}, QObject *parent = nullptr);
    ~LocalSocketRaising() override;
    bool listen(std::function<void(const QString &activationToken)> raise) override;
    bool askRunning(const QString &activationToken, int timeoutMs) override;

    // The socket's path; empty when there is no private folder for it.
    QString socketPath() const { return m_socketPath; }
    // Where the sockets of a runtime folder go, and a store's socket in it.
    static QString socketFolder(const QString &runtimeDir);
    static QString socketName(const QString &storePath);
    // A token as a desktop hands it on: printable ASCII, at most 512 bytes;
    // anything else counts as none.
    static QString cleanToken(const QByteArray &raw);

private:
    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    std::function<void(const QString &)> m_raise;
};

// The activation token this start was given by the desktop (Wayland's
// XDG_ACTIVATION_TOKEN, X11's DESKTOP_STARTUP_ID), and handing one on to
// the window system before the window asks to be activated.
QString startActivationToken();
void useActivationToken(const QString &token);

}  // namespace blinkwerk::platform
