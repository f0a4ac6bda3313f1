// The reduced-motion setting read from the XDG desktop portal's Settings,
// against a stand-in portal on a private session bus (ctest runs this under
// dbus-run-session): the first answers, later changes, and no portal.

#include "platform/MotionSettings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSocketNotifier>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace blinkwerk::platform;

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

bool waitFor(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QHash<QString, QVariant> values;
public slots:
    // As the portal's Read: the value in a variant inside the variant.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(group + u' ' + key, 0u))));
    }
};

// The stand-in portal runs in a process of its own, as the real one does
// (this binary with --fake-portal): it takes its values and changes as
// lines "group key u|b value" on its standard input.
struct Portal {
    QProcess process;
    explicit Portal(const QStringList &values)
    {
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fake-portal")});
        process.waitForStarted();
        for (const QString &line : values)
            send(line);
        send(QStringLiteral("ready"));
        process.waitForReadyRead(5000);  // "ready" once it owns the name
        process.readAll();
    }
    ~Portal()
    {
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }
    void send(const QString &line) { process.write((line + u'\n').toUtf8()); }
};

QVariant parse(const QString &type, const QString &value)
{
    return type == u'b' ? QVariant(value == u"true") : QVariant(value.toUInt());
}

int runFakePortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal;
    bus.registerObject(kPath, &portal, QDBusConnection::ExportAllSlots);
    std::function<void(const QByteArray &)> handle;
    QSocketNotifier notifier(0, QSocketNotifier::Read);
    bool ready = false;
    QByteArray pending;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t got = ::read(0, chunk, sizeof chunk);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            handle(line);
        }
    });
    handle = [&](const QByteArray &line) {
        const QStringList parts = QString::fromUtf8(line).split(u' ');
        if (parts.value(0) == u"ready") {
            bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
            ready = true;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            return;
        }
        if (parts.size() != 4)
            return;
        const QVariant value = parse(parts[2], parts[3]);
        portal.values.insert(parts[0] + u' ' + parts[1], value);
        if (!ready)
            return;
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << parts[0] << parts[1] << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    };
    return QCoreApplication::exec();
}

}  // namespace

TEST(PortalWithBus, ReducedMotionComesFromThePortalAndFollowsItsChanges)
{
    Portal portal({QStringLiteral("org.freedesktop.appearance reduced-motion u 1"),
                   QStringLiteral("org.gnome.desktop.interface enable-animations b true")});
    PortalMotionSettings settings;
    int changes = 0;
    QObject::connect(&settings, &MotionSettings::changed, [&] { ++changes; });
    ASSERT_TRUE(waitFor([&] { return settings.reduceMotion() == true; }));
    EXPECT_EQ(changes, 1);

    // The freedesktop key back to "no preference": GNOME's switch decides.
    portal.send(QStringLiteral("org.freedesktop.appearance reduced-motion u 0"));
    ASSERT_TRUE(waitFor([&] { return settings.reduceMotion() == false; }));
    portal.send(QStringLiteral("org.gnome.desktop.interface enable-animations b false"));
    ASSERT_TRUE(waitFor([&] { return settings.reduceMotion() == true; }));
    // Other settings change nothing.
    portal.send(QStringLiteral("org.freedesktop.appearance color-scheme u 1"));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(settings.reduceMotion(), true);
    EXPECT_EQ(changes, 3);

    // The same signal from another client on the bus is not the portal's.
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    QDBusMessage forged = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    forged << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations")
           << QVariant::fromValue(QDBusVariant(true));
    ASSERT_TRUE(other.send(forged));
    waitFor([] { return false; }, 300);
    EXPECT_EQ(settings.reduceMotion(), true);
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

TEST(PortalWithBus, WithoutAPortalNothingIsKnownAndMotionStays)
{
    PortalMotionSettings settings;
    waitFor([] { return false; }, 500);
    EXPECT_EQ(settings.reduceMotion(), std::nullopt);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--fake-portal")
        return runFakePortal();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_portal_settings.moc"
