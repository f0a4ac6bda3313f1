// Desktop integration: a second start on a store asks the running instance
// to come to the front over a private local socket; the system's
// reduced-motion setting as the desktop portal reports it; the desktop's
// text size.

#include "platform/InstanceRaising.h"
#include "platform/MotionSettings.h"
#include "skins/Appearance.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace blinkwerk::platform;

namespace {

class RaisingTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[16] = "raising_test";
    char *argv[1] = {name};
    std::unique_ptr<QCoreApplication> app{QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv)};
    QTemporaryDir runtime;
    QTemporaryDir stores;
    QString store(const char *file) const { return stores.filePath(QString::fromLatin1(file)); }

    // Runs the event loop until `done` holds, at most two seconds.
    static bool until(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
};

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace

TEST_F(RaisingTest, ASecondStartOnTheSameStoreReachesTheFirstWithItsToken)
{
    QFile(store("a.sqlite")).open(QIODevice::WriteOnly);
    LocalSocketRaising first(store("a.sqlite"), runtime.path());
    QStringList raised;
    ASSERT_TRUE(first.listen([&](const QString &token) { raised << token; }));
    EXPECT_EQ(modeOf(LocalSocketRaising::socketFolder(runtime.path())), 0700u);
    EXPECT_EQ(modeOf(first.socketPath()) & 0077, 0u) << "the socket is the user's alone";

    // The same file by another path name meets the same instance.
    ASSERT_TRUE(QDir(stores.path()).mkdir("sub"));
    LocalSocketRaising second(stores.path() + "/sub/../a.sqlite", runtime.path());
    EXPECT_EQ(second.socketPath(), first.socketPath());
    ASSERT_TRUE(second.askRunning("wayland-token_1.2", 1000));
    ASSERT_TRUE(until([&] { return raised.size() == 1; }));
    EXPECT_EQ(raised.first(), "wayland-token_1.2");

    // Without a token, and with one no desktop would give (it is dropped,
    // the window still comes up).
    ASSERT_TRUE(second.askRunning({}, 1000));
    ASSERT_TRUE(second.askRunning(QStringLiteral("a b\nraise"), 1000));
    ASSERT_TRUE(until([&] { return raised.size() == 3; }));
    EXPECT_EQ(raised.mid(1), (QStringList{"", ""}));

    LocalSocketRaising other(store("b.sqlite"), runtime.path());
    EXPECT_NE(other.socketPath(), first.socketPath());
    EXPECT_FALSE(other.askRunning({}, 300)) << "nobody runs on another store";
}

TEST_F(RaisingTest, OnlyARaiseRequestRaisesAndASocketLeftBehindIsTakenOver)
{
    // What a crashed instance leaves: a file under the socket's name.
    LocalSocketRaising crashed(store("a.sqlite"), runtime.path());
    QFile stale(crashed.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    int raised = 0;
    LocalSocketRaising first(store("a.sqlite"), runtime.path());
    ASSERT_TRUE(first.listen([&](const QString &) { ++raised; })) << "takes the place over";

    QLocalSocket peer;
    peer.connectToServer(first.socketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write("quit\n");
    peer.waitForBytesWritten(1000);
    ASSERT_TRUE(until([&] { return peer.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(raised, 0);
}

TEST_F(RaisingTest, ASocketFolderThatIsALinkIsNotUsed)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), LocalSocketRaising::socketFolder(runtime.path())));
    LocalSocketRaising raising(store("a.sqlite"), runtime.path());
    EXPECT_TRUE(raising.socketPath().isEmpty());
    EXPECT_FALSE(raising.listen([](const QString &) {}));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "nothing made behind the link";
}

TEST(MotionSettings, ThePortalsTwoKeysDecideTogether)
{
    const struct {
        std::optional<uint> appearance;
        std::optional<bool> gnomeAnimations;
        std::optional<bool> reduce;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},  // no portal, or it did not answer
        {1u, std::nullopt, true},
        {1u, true, true},            // the freedesktop key asks for less
        {0u, false, true},           // "no preference": GNOME's switch decides
        {0u, std::nullopt, false},
        {7u, std::nullopt, false},   // unknown values mean no preference
        {std::nullopt, false, true},
        {std::nullopt, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PortalMotionSettings::decide(c.appearance, c.gnomeAnimations), c.reduce)
            << (c.appearance ? int(*c.appearance) : -1) << " " << (c.gnomeAnimations ? int(*c.gnomeAnimations) : -1);

    // Read answers with the value in one variant more than SettingChanged.
    const QVariant read = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(uint(1))))));
    EXPECT_EQ(PortalMotionSettings::unwrap(read), QVariant(uint(1)));
    EXPECT_EQ(PortalMotionSettings::unwrap(QVariant(false)), QVariant(false));
}

// The desktop's text size on Linux: X11's Xft.dpi, as Qt reports it (the
// logical DPI, or with Qt's scaling the device pixel ratio times it).
TEST(DesktopTextSize, XftDpiBecomesTheTextScaleOnX11Only)
{
    const struct {
        const char *platform;
        double dpi, ratio;
        std::optional<double> scale;
    } cases[] = {
        {"xcb", 96, 1, 1.0},
        {"xcb", 144, 1, 1.5},   // Xft.dpi: 144
        {"xcb", 96, 1.5, 1.5},  // the same with Qt's scaling on
        {"xcb", 0, 1, std::nullopt},
        {"wayland", 96, 2, std::nullopt},  // a display scale, not a text size
        {"offscreen", 96, 1, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(blinkwerk::Appearance::fontDpiTextScale(QString::fromLatin1(c.platform), c.dpi, c.ratio), c.scale)
            << c.platform << " " << c.dpi << " " << c.ratio;
    // Clamped like any system scale.
    EXPECT_EQ(blinkwerk::Appearance::decideTextScale(std::nullopt, 2.5), 2.0);
}
