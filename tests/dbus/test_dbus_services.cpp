// The desktop's screen-on and notification services over D-Bus, against
// stand-ins for the screen saver and the notification daemon registered on a
// private session bus (ctest runs this under dbus-run-session), and without
// any bus at all, and against a bus that never answers.

#include "platform/DeviceServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace blinkwerk::platform;

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop for a while (for things that must not happen).
void settle(int ms = 300)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    uint next = 41;
public slots:
    uint Inhibit(const QString &app, const QString &reason)
    {
        calls << QStringLiteral("Inhibit %1: %2").arg(app, reason);
        return ++next;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList notices;
    struct Call {
        QString icon;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    uint next = 0;
public slots:
    uint Notify(const QString &app, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        notices << app + QStringLiteral(" | ") + summary + QStringLiteral(" | ") + body;
        calls.append({icon, actions, hints});
        return ++next;
    }
};

// The stand-ins live on a connection of their own, as another process's would.
struct Services {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-ins"));
    FakeScreenSaver saver;
    FakeNotifications notifications;
    Services()
    {
        bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications, QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~Services()
    {
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-ins"));
    }
};

}  // namespace

TEST(DBusWithBus, ScreenKeeperInhibitsAndUninhibitsWithTheCookie)
{
    ASSERT_TRUE(waitFor([] { return sessionBusAvailable(); }, 10000)) << "connected off the GUI thread";
    Services services;
    DBusScreenKeeper keeper;
    keeper.acquire(QStringLiteral("Tipp geöffnet"));
    keeper.acquire(QStringLiteral("Tipp geöffnet"));  // already asked: one inhibit
    ASSERT_TRUE(waitFor([&] { return keeper.cookie().has_value(); }));
    EXPECT_EQ(*keeper.cookie(), 42u);
    keeper.release();
    ASSERT_TRUE(waitFor([&] { return services.saver.calls.size() == 2; }));
    EXPECT_EQ(services.saver.calls, QStringList({"Inhibit Blinkwerk: Tipp geöffnet", "UnInhibit 42"}));
    keeper.release();  // nothing held: nothing sent
    settle();
    EXPECT_EQ(services.saver.calls.size(), 2);
}

TEST(DBusWithBus, AReleaseBeforeTheAnswerStillUninhibits)
{
    Services services;
    DBusScreenKeeper keeper;
    keeper.acquire(QStringLiteral("Tipp geöffnet"));
    keeper.release();
    ASSERT_TRUE(waitFor([&] { return services.saver.calls.size() == 2; }));
    EXPECT_TRUE(services.saver.calls[1].startsWith("UnInhibit "));
    EXPECT_FALSE(keeper.cookie().has_value());
}

TEST(DBusWithBus, NotifierSendsSummaryAndBody)
{
    Services services;
    DBusNotifier notifier;
    notifier.notify(QStringLiteral("Fertig: Kalk im Kochtopf entfernen"), QStringLiteral("Die Einwirkdauer von 1 Stunde ist um."));
    ASSERT_TRUE(waitFor([&] { return !services.notifications.notices.isEmpty(); }));
    EXPECT_EQ(services.notifications.notices,
              QStringList({"Blinkwerk | Fertig: Kalk im Kochtopf entfernen | Die Einwirkdauer von 1 Stunde ist um."}));
}

// The service says the user took an action of notice `id`, as a daemon does.
void invoke(Services &services, uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    services.bus.send(signal);
}

TEST(DBusWithBus, ANoticeOfATipCarriesTheAppAndItsActionOpensTheTip)
{
    Services services;
    DBusNotifier notifier(QStringLiteral("example.fendrami.blinkwerk"));
    QStringList opened;
    notifier.setOpenHandler([&](const QString &tip) { opened << tip; });
    notifier.notify(QStringLiteral("Fertig: Kalk"), QStringLiteral("Die Einwirkdauer ist um."));  // no tip
    notifier.notify(QStringLiteral("Fällig: Wasserkocher entkalken"), QStringLiteral("Heute fällig."),
                    QStringLiteral("Wasserkocher entkalken"));
    notifier.notify(QStringLiteral("Fällig: Duschkopf mit Essig entkalken"), QStringLiteral("Heute fällig."),
                    QStringLiteral("Duschkopf mit Essig entkalken"));
    ASSERT_TRUE(waitFor([&] { return notifier.pendingActions().size() == 2; }));
    ASSERT_EQ(services.notifications.calls.size(), 3);
    for (const auto &call : services.notifications.calls) {
        EXPECT_EQ(call.icon, "example.fendrami.blinkwerk");
        EXPECT_EQ(call.hints.value("desktop-entry").toString(), "example.fendrami.blinkwerk");
    }
    EXPECT_TRUE(services.notifications.calls[0].actions.isEmpty());
    EXPECT_EQ(services.notifications.calls[1].actions, QStringList({"default", "Tipp öffnen"}));

    invoke(services, 99, QStringLiteral("default"));  // another app's notice
    invoke(services, 2, QStringLiteral("andere"));     // an action this app never offered
    invoke(services, 3, QStringLiteral("default"));
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    settle();
    EXPECT_EQ(opened, QStringList{"Duschkopf mit Essig entkalken"});
    invoke(services, 3, QStringLiteral("default"));  // taken once
    settle();
    EXPECT_EQ(opened.size(), 1);
}

TEST(DBusWithBus, NoServiceOnTheBusIsNoInhibit)
{
    DBusScreenKeeper keeper;
    DBusNotifier notifier;
    keeper.acquire(QStringLiteral("Tipp geöffnet"));
    notifier.notify(QStringLiteral("a"), QStringLiteral("b"));
    settle(500);
    EXPECT_FALSE(keeper.cookie().has_value());
    keeper.release();
}

// A bus that takes the connection and never answers (a hung daemon): the
// GUI thread goes on, the screen-on and the notice are dropped, and the
// process can still end.
TEST(DBusHangingBus, ABusThatNeverAnswersCostsOnlyTheScreenOn)
{
    QTemporaryDir dir;
    const QByteArray socketPath = QFile::encodeName(dir.filePath("bus"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socketPath);

    bool eventLoopRan = false;
    QTimer::singleShot(50, [&] { eventLoopRan = true; });
    DBusScreenKeeper keeper;
    keeper.acquire(QStringLiteral("Tipp geöffnet"));
    DBusNotifier().notify(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(waitFor([&] { return eventLoopRan; }));
    EXPECT_FALSE(sessionBusAvailable());
    settle(6000);  // beyond the handshake's bound
    EXPECT_FALSE(sessionBusAvailable());
    EXPECT_FALSE(keeper.cookie().has_value());
    keeper.release();
    keeper.acquire(QStringLiteral("Tipp geöffnet"));  // known absent now: returns at once
    EXPECT_FALSE(keeper.cookie().has_value());
    ::close(listener);
}

TEST(DBusNoBus, EverythingReturnsAtOnceAndDoesNothing)
{
    ASSERT_FALSE(sessionBusAvailable());
    QDeadlineTimer deadline(1000);
    DBusScreenKeeper keeper;
    keeper.acquire(QStringLiteral("Tipp geöffnet"));
    DBusNotifier().notify(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Tipp"));
    keeper.release();
    EXPECT_FALSE(deadline.hasExpired());
    EXPECT_FALSE(keeper.cookie().has_value());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_dbus_services.moc"
