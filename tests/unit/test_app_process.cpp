// The app as a process: termination signals save like a quit, a second start
// on the same store leaves it alone, insane options are refused, and a store
// that cannot be saved is said on stderr and on screen.

#include "support/Fakes.h"
#include "views/App_Template.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sched.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace blinkwerk;

namespace {

const QString kTip = QStringLiteral("Abflussgeruch in der Spüle beseitigen");

KeyValueStore::Options readOnlyView()
{
    KeyValueStore::Options o;
    o.exclusive = false;
    o.waitMs = 500;
    return o;
}

// Starts the app on a store and waits until start-up has written to it.
bool startApp(QProcess &app, const QString &storePath, QStringList extra = {})
{
    app.start(QStringLiteral(BLINKWERK_APP), QStringList{"--store", storePath, "--skip-notice"} + extra);
    if (!app.waitForStarted(20000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (QFile::exists(storePath) && KeyValueStore(storePath, readOnlyView()).contains("geraeteKlasse"))
            return true;
        if (app.state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

TEST(AppProcess, TerminationSignalsSaveTheTabStacksAndTheSelectedTabLikeAQuit)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir dir;
        const QString path = dir.filePath("store.sqlite");
        QProcess app;
        ASSERT_TRUE(startApp(app, path, {"--tab", "3", "--push-entry", kTip}));
        ::kill(pid_t(app.processId()), signal);
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();

        KeyValueStore store(path);
        EXPECT_EQ(store.readNavigation("selectedTab").toInt(), 2);
        const QVariantList tab3 = store.readNavigation("tab3").toList();
        ASSERT_EQ(tab3.size(), 2);
        EXPECT_EQ(tab3.at(1).toMap().value("record").toMap().value("ViewID").toString(), kTip);
    }
}

TEST(AppProcess, ASecondStartOnTheSameStoreSaysSoAndEndsWithoutWriting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("daten/store.sqlite");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("daten")));
    ASSERT_EQ(::symlink(dir.filePath("daten").toUtf8().constData(), dir.filePath("verweis").toUtf8().constData()), 0);
    QProcess first;
    ASSERT_TRUE(startApp(first, path));
    // The same file by its name and by another path to it.
    for (const QString &second : {path, dir.filePath("verweis/store.sqlite")}) {
        SCOPED_TRACE(second.toStdString());
        QProcess app;
        // As a tablet it would store another device class at once.
        app.start(QStringLiteral(BLINKWERK_APP), {"--store", second, "--tablet"});
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitCode(), 3);
        EXPECT_TRUE(app.readAllStandardError().contains("already running"));
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(KeyValueStore(path, readOnlyView()).read("geraeteKlasse").toString(), "telefon");
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QDir(dir.filePath("daten")).entryList().join(' ').contains("damaged"));
}

// Quit while another program holds the store locked: no wait for the lock,
// the changes are kept beside the store, and stderr says where; the next
// start writes them into the store.
TEST(AppProcess, ChangesThatCannotBeSavedAtQuitAreKeptForTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        KeyValueStore seed(path);
        ASSERT_TRUE(seed.setAndSave("Tipp910", QStringLiteral("Notiz")));
    }
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = value WHERE 0; "
                                  "COMMIT; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    QProcess app;
    app.start(QStringLiteral(BLINKWERK_APP), {"--store", path, "--skip-notice", "--screenshot", dir.filePath("x.png"),
                                             "--settle-ms", "0"});
    ASSERT_TRUE(app.waitForFinished(60000));
    const QByteArray err = app.readAllStandardError();
    EXPECT_EQ(app.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("could not be saved at quit")) << err.toStdString();
    EXPECT_TRUE(err.contains("go into the store at the next start")) << err.toStdString();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    KeyValueStore store(path);
    EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
    EXPECT_EQ(store.read("startNummer").toString(), "1");
    EXPECT_EQ(store.read("geraeteKlasse").toString(), "telefon");
    EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
}

TEST(AppProcess, InsaneOptionsAreRefusedWithTheUsageMessage)
{
    QTemporaryDir dir;
    const QStringList cases[] = {
        {"--settle-ms", "-5"},
        {"--settle-ms", "viel"},
        {"--settle-ms", "99999999999"},
        {"--screen", "100000x100000@440"},
        {"--screen", "1080x1920@0"},
        {"--screen", "0x1920@440"},
        {"--screen", "1080x1920@440."},
        {"--screen", "1080x1920@44000"},
        {"--screen", "1080x19x20@440"},
        {"--screen", "1080x1920@@440"},
        {"--screen", "1080×1920@440"},
        {"--screen", "1080x1920@440dpi"},
        {"--screen", " 1080x1920@440"},
        {"--scale", "0"},
        {"--store", ""},
        {"--text-scale", "3"},
        {"--text-scale", "groß"},
        {"--now", "2027-1-4T09:00"},
        {"--now", "2027-02-30T10:00"},
        {"--now", "morgen"},
        {"--export-plan", ""},
    };
    for (const QStringList &args : cases) {
        QProcess app;
        app.start(QStringLiteral(BLINKWERK_APP),
                  args + QStringList{"--screenshot", dir.filePath("x.png")} +
                      (args.first() == "--store" ? QStringList{} : QStringList{"--store", dir.filePath("s.sqlite")}));
        ASSERT_TRUE(app.waitForFinished(20000)) << args.join(' ').toStdString();
        EXPECT_EQ(app.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(app.readAllStandardError().contains("Usage:")) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
    }
}

TEST(AppProcess, DuePrintsTheDueTasksAndExportPlanWritesAPrivateCalendar)
{
    QTemporaryDir dir;
    const QString storePath = dir.filePath("s.sqlite");
    {
        KeyValueStore store(storePath);
        const RecordList plan{
            {{"Tipp", "Wasserkocher entkalken"}, {"Intervall", "1w"}, {"Zuletzt", "2027-01-04"}, {"Seit", "2027-01-01"}},
            {{"Tipp", "Gibt es nicht mehr"}, {"Intervall", "1w"}, {"Zuletzt", "2026-01-04"}, {"Seit", "2026-01-01"}},
            {{"Tipp", "Fettfilter der Dunstabzugshaube reinigen"}, {"Intervall", "1m"}, {"Zuletzt", "2026-12-01"}, {"Seit", "2026-12-01"}},
            {{"Tipp", "Waschmaschine reinigen"}, {"Intervall", "3m"}, {"Zuletzt", "2027-01-02"}, {"Seit", "2027-01-02"}},
        };
        store.setAndSave("Putzplan", rec::toVariantList(plan));
    }
    QProcess due;
    due.start(QStringLiteral(BLINKWERK_APP), {"--store", storePath, "--now", "2027-01-20T09:00", "--due"});
    ASSERT_TRUE(due.waitForFinished(20000));
    EXPECT_EQ(due.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(due.readAllStandardOutput()),
              "Fettfilter der Dunstabzugshaube reinigen\t2027-01-01\nWasserkocher entkalken\t2027-01-11\n");

    const QString ics = dir.filePath("plan.ics");
    QProcess exporter;
    exporter.start(QStringLiteral(BLINKWERK_APP), {"--store", storePath, "--now", "2027-01-20T09:00", "--export-plan", ics});
    ASSERT_TRUE(exporter.waitForFinished(20000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    const QByteArray bytes = blinkwerk::testing::fileBytes(ics);
    EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR"));
    EXPECT_EQ(bytes.count("BEGIN:VEVENT"), 3) << "the missing tip is left out";
    EXPECT_EQ(QFile::permissions(ics) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    QProcess failing;
    failing.start(QStringLiteral(BLINKWERK_APP), {"--store", storePath, "--export-plan", dir.filePath("no/folder/plan.ics")});
    ASSERT_TRUE(failing.waitForFinished(20000));
    EXPECT_EQ(failing.exitCode(), 1);
    EXPECT_TRUE(failing.readAllStandardError().contains("cannot write"));
}

TEST(AppProcess, AStoreThatCannotBeSavedIsNamedOnStderrAndLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    ASSERT_TRUE(QDir().mkpath(path + "/inhalt"));
    QProcess app;
    app.start(QStringLiteral(BLINKWERK_APP), {"--store", path, "--screenshot", dir.filePath("x.png"), "--settle-ms", "0"});
    ASSERT_TRUE(app.waitForFinished(60000));
    const QByteArray err = app.readAllStandardError();
    EXPECT_TRUE(err.contains("changes cannot be saved right now")) << err.toStdString();
    EXPECT_TRUE(err.contains("is a folder")) << err.toStdString();
    EXPECT_TRUE(err.contains("could not be saved at quit")) << err.toStdString();
    EXPECT_TRUE(QFileInfo(path + "/inhalt").isDir());
}

// The shell's one notice while the store cannot save: shown once, closed by
// the user, back only after saving has worked in between.
TEST(AppProcess, TheShellShowsOneNoticeWhileChangesCannotBeSaved)
{
    blinkwerk::testing::FakePlatform fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    int failing = SQLITE_FULL;
    KeyValueStore::Options o;
    o.fault = [&](KeyValueStore::Step) { return failing; };
    KeyValueStore store(path, o);
    App_Template shell(store);
    EXPECT_EQ(shell.speicherHinweis(), App_Template::speicherHinweisText);
    shell.schliesseSpeicherHinweis();
    EXPECT_EQ(shell.speicherHinweis(), "");
    EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
    EXPECT_EQ(shell.speicherHinweis(), "") << "told once";
    failing = 0;
    EXPECT_TRUE(shell.saveState());
    failing = SQLITE_FULL;
    EXPECT_FALSE(store.setAndSave("b", QStringLiteral("2")));
    EXPECT_EQ(shell.speicherHinweis(), App_Template::speicherHinweisText) << "a new failure is told again";
    failing = 0;
    EXPECT_TRUE(store.save());
    EXPECT_EQ(shell.speicherHinweis(), "") << "gone once saving works";
}

// --search prints what the list of all tips shows, title matches first, and
// touches no store.
TEST(AppProcess, SearchPrintsTheResultsInTheListsOrder)
{
    const auto run = [](const QString &text) {
        QProcess app;
        app.start(QStringLiteral(BLINKWERK_APP), {"--search", text});
        EXPECT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitCode(), 0) << text.toStdString();
        return QString::fromUtf8(app.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    EXPECT_EQ(run("Brotkorb"), QStringList{"Schimmel im Brotkasten entfernen"});
    const QStringList essig = run("essig");
    ASSERT_GE(essig.size(), 4);
    EXPECT_EQ(essig.mid(0, 3), (QStringList{"Duschkopf mit Essig entkalken", "Messing mit Essigpaste polieren",
                                            "Trübe Gläser mit Essig klären"}));
    EXPECT_TRUE(essig.mid(3).contains("Orangenreiniger aus Essig ansetzen")) << "found below, locked";
    EXPECT_TRUE(run("xqzvwk").isEmpty());
}

// A second start on a store in use brings the running window to the front
// (the first says so on stderr) and still ends as before; one on another
// store starts its own window.
TEST(AppProcess, ASecondStartAsksTheRunningWindowToComeToTheFront)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    ASSERT_TRUE(QDir().mkdir(dir.filePath("run")));
    const QString path = dir.filePath("store.sqlite");
    QProcess first;
    first.setProcessEnvironment(env);
    ASSERT_TRUE(startApp(first, path));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(BLINKWERK_APP), {"--store", path});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    while (!err.contains("asked for this window") && clock.elapsed() < 10000) {
        first.waitForReadyRead(200);
        err += first.readAllStandardError();
    }
    EXPECT_TRUE(err.contains("asked for this window")) << err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
}

// Without a display: a window nobody sees is not started (a message and a
// non-zero exit, nothing written); what needs no window still runs.
TEST(AppProcess, WithoutADisplayOnlyWhatNeedsNoWindowRuns)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    const QString path = dir.filePath("store.sqlite");
    {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(BLINKWERK_APP), {"--store", path});
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitCode(), 4);
        EXPECT_TRUE(app.readAllStandardError().contains("no display found"));
        EXPECT_FALSE(QFile::exists(path));
    }
    {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(BLINKWERK_APP), {"--version"});
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_TRUE(app.readAllStandardOutput().startsWith("Blinkwerk 1."));
    }
    {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(BLINKWERK_APP),
                  {"--store", path, "--screenshot", dir.filePath("x.png"), "--settle-ms", "0", "--skip-notice"});
        ASSERT_TRUE(app.waitForFinished(60000));
        EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath("x.png")));
    }
}

// On a machine with one core the pictures' decoders and Qt's own pool share
// that core: nothing may wait on a pool from one of its threads. The start
// page (its picture prepared before its width is known) and a tip (prepared
// at its width) reach their complete frame, on a phone and on a tablet.
TEST(AppProcess, ALaunchOnOneCoreCompletes)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int core = 0;
    while (!CPU_ISSET(core, &allowed))
        ++core;
    // A tablet draws the tip's picture wider than its file (Qt's smooth scale).
    const QStringList tip{"--tab", "3", "--push-entry", "Pfanne"};
    for (const QStringList &screen : {QStringList{}, tip, QStringList{"--tablet"} + tip}) {
        QTemporaryDir dir;
        QProcess app;
        app.setChildProcessModifier([core] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            sched_setaffinity(0, sizeof one, &one);
        });
        app.start(QStringLiteral(BLINKWERK_APP), QStringList{"--store", dir.filePath("store.sqlite"), "--skip-notice",
                                                             "--scale", "1", "--quit-when-complete"} + screen);
        const bool ended = app.waitForFinished(60000);
        if (!ended)
            app.kill();
        ASSERT_TRUE(ended) << "hung on one core: " << screen.join(' ').toStdString();
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_TRUE(app.readAllStandardOutput().contains("blinkwerk: complete")) << screen.join(' ').toStdString();
    }
}
