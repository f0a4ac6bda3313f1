// The store under faults: a file that cannot be used right now is kept as it
// is, the run goes on in memory and nothing is lost once the fault ends; only
// real damage moves a file aside; one process owns a store; odd stored values
// cannot crash a start.

#include "StoreFixtures.h"
#include "support/Fakes.h"
#include "views/TabStack.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace blinkwerk;
using blinkwerk::testing::TempStore;
using blinkwerk::testing::fileBytes;
using namespace blinkwerk::testing;


// ---- conditions that pass: the file is kept and nothing is lost ----------------

TEST(StoreFaults, LockedFileIsWaitedForThenKeptAndRetriedUntilTheLockEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    const QByteArray before = fileBytes(path);

    // Another program holds an exclusive lock on the file.
    sqlite3 *other = lockExclusively(path);
    ASSERT_NE(other, nullptr);
    {
        KeyValueStore store(path, quick());
        EXPECT_FALSE(store.savesToFile());
        EXPECT_TRUE(store.failure().contains("locked") || store.failure().contains("busy"))
            << store.failure().toStdString();
        EXPECT_TRUE(store.recoveredFrom().isEmpty());
        EXPECT_FALSE(store.otherProcessOwnsStore());
        EXPECT_EQ(fileBytes(path), before) << "a locked file is not touched";
        EXPECT_FALSE(siblings(path).join(' ').contains("damaged"));

        store.set("Merklistede", QVariantList{QVariantMap{{"Zeile", "050"}}});
        EXPECT_FALSE(store.setAndSave("neu", QStringLiteral("1")));
        EXPECT_EQ(store.read("neu").toString(), "1") << "the run goes on in memory";

        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
        EXPECT_TRUE(store.save()) << "the next save reaches the file once the lock is gone";
        EXPECT_TRUE(store.savesToFile());
        EXPECT_EQ(store.read("Tipp910").toString(), "Notiz") << "the file's values come back into the run";
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.read("neu").toString(), "1");
    EXPECT_EQ(again.read("Merklistede").toList().size(), 1);
    EXPECT_EQ(again.read("Favoritende").toList().size(), 1);
    EXPECT_EQ(again.read("Tipp910").toString(), "Notiz");
    EXPECT_TRUE(again.readNavigation("tab1").isValid());
}

TEST(StoreFaults, ALockThatEndsWithinTheWaitIsWaitedOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    sqlite3 *other = lockExclusively(path);
    ASSERT_NE(other, nullptr);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    KeyValueStore::Options o;
    o.waitMs = 5000;
    KeyValueStore store(path, o);
    release.join();
    EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
    EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
}

// A set-and-save while the store runs normally, when another connection
// holds the write lock for longer than the store waits: the save says it
// failed, failure() names the lock, the value stays pending and reaches the
// file with the next save once the lock has ended.
TEST(StoreFaults, ASetAndSaveThatMeetsALockReportsItAndTheNextSaveWritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    KeyValueStore store(path, quick());
    ASSERT_TRUE(store.setAndSave("vorher", QStringLiteral("1")));
    ASSERT_TRUE(store.savesToFile());
    int statusChanges = 0;
    store.setStatusListener([&] { ++statusChanges; });

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.setAndSave("notiz", QStringLiteral("Über Nacht einwirken lassen")));
    EXPECT_FALSE(store.savesToFile());
    EXPECT_TRUE(store.failure().contains("locked") || store.failure().contains("busy"))
        << store.failure().toStdString();
    EXPECT_EQ(statusChanges, 1);
    EXPECT_TRUE(store.hasPending());
    EXPECT_EQ(store.read("notiz").toString(), QStringLiteral("Über Nacht einwirken lassen"));
    const int commits = store.commits();
    // The next set-and-save takes the full way: everything pending goes along.
    EXPECT_FALSE(store.setAndSave("zweite", QStringLiteral("2")));
    EXPECT_EQ(store.commits(), commits);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.setAndSave("dritte", QStringLiteral("3")));
    EXPECT_EQ(store.commits(), commits + 1) << "what was pending and the new value: one transaction";
    EXPECT_TRUE(store.savesToFile());
    EXPECT_FALSE(store.hasPending());
    EXPECT_EQ(statusChanges, 2);
    const KeyValueStore disk(path, [] { KeyValueStore::Options o; o.exclusive = false; return o; }());
    EXPECT_EQ(disk.read("notiz").toString(), QStringLiteral("Über Nacht einwirken lassen"));
    EXPECT_EQ(disk.read("zweite").toString(), "2");
    EXPECT_EQ(disk.read("dritte").toString(), "3");
}

TEST(StoreFaults, AFailingSaveKeepsThePendingValuesAndTheNextSaveWritesThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    int failures = SQLITE_FULL;
    int statusChanges = 0;
    {
        KeyValueStore store(path);
        store.setStatusListener([&] { ++statusChanges; });
        store.setFault([&](KeyValueStore::Step step) { return step == KeyValueStore::Step::Save ? failures : 0; });
        store.set("a", QStringLiteral("1"));
        store.setNavigation("selectedTab", 3);
        EXPECT_FALSE(store.setAndSave("b", QStringLiteral("2"))) << "setAndSave reports the failure";
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(store.failure().contains("full")) << store.failure().toStdString();
        EXPECT_EQ(statusChanges, 1) << "one report per failure, not per save";
        EXPECT_TRUE(store.hasPending());
        {
            auto disk = KeyValueStore(path, [] { KeyValueStore::Options o; o.exclusive = false; return o; }());
            EXPECT_FALSE(disk.contains("a"));
        }
        failures = SQLITE_OK;  // space is free again
        store.set("c", QStringLiteral("3"));
        EXPECT_TRUE(store.save());
        EXPECT_TRUE(store.savesToFile());
        EXPECT_EQ(statusChanges, 2);
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.read("a").toString(), "1");
    EXPECT_EQ(again.read("b").toString(), "2");
    EXPECT_EQ(again.read("c").toString(), "3");
    EXPECT_EQ(again.readNavigation("selectedTab").toInt(), 3);
    EXPECT_EQ(again.read("Tipp910").toString(), "Notiz");
}

// A full disk at start-up (the first write fails) runs in memory with the
// file's values and writes them all once there is room.
TEST(StoreFaults, AFullDiskAtStartKeepsTheFileAndShowsItsValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    const QByteArray before = fileBytes(path);
    bool full = true;
    KeyValueStore::Options o;
    o.fault = [&](KeyValueStore::Step) { return full ? SQLITE_FULL : SQLITE_OK; };
    {
        KeyValueStore store(path, o);
        EXPECT_FALSE(store.savesToFile());
        EXPECT_TRUE(store.recoveredFrom().isEmpty());
        EXPECT_EQ(store.read("Tipp910").toString(), "Notiz") << "the stored values are shown";
        EXPECT_EQ(store.read("Favoritende").toList().size(), 1);
        store.set("Tipp910", QStringLiteral("geändert"));
        EXPECT_FALSE(store.save());
        EXPECT_EQ(fileBytes(path), before);
        full = false;
        EXPECT_TRUE(store.save());
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.read("Tipp910").toString(), "geändert");
    EXPECT_EQ(again.read("Favoritende").toList().size(), 1);
}

TEST(StoreFaults, AFolderAtThePathIsLeftAloneAndAMissingFolderIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    ASSERT_TRUE(QDir().mkpath(path));
    QFile inside(path + "/kept.txt");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("mine");
    inside.close();
    {
        KeyValueStore store(path, quick());
        EXPECT_FALSE(store.savesToFile());
        EXPECT_TRUE(store.failure().contains("folder")) << store.failure().toStdString();
        EXPECT_TRUE(store.recoveredFrom().isEmpty());
        EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_EQ(fileBytes(path + "/kept.txt"), "mine");
        // The user clears the way; the next save creates the store.
        ASSERT_TRUE(QDir(path).removeRecursively());
        EXPECT_TRUE(store.save());
    }
    EXPECT_EQ(KeyValueStore(path).read("a").toString(), "1");

    const QString deep = dir.filePath("neu/tiefer/store.sqlite");
    {
        KeyValueStore store(deep);
        EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
        EXPECT_TRUE(store.setAndSave("b", QStringLiteral("2")));
    }
    EXPECT_EQ(KeyValueStore(deep).read("b").toString(), "2");
}

TEST(StoreFaults, ReadOnlyFolderAndFileKeepTheFileAndShowItsValues)
{
    struct Case {
        const char *what;
        bool folderReadOnly;
    } cases[] = {{"read-only folder", true}, {"read-only file", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        asUnprivileged([&]() -> std::string {
            QTemporaryDir dir(QStringLiteral("/tmp/blinkwerk-XXXXXX"));
            CHILD_CHECK(dir.isValid());
            const QString path = dir.filePath("store.sqlite");
            {
                KeyValueStore store(path);
                store.set("Favoritende", QVariantList{QVariantMap{{"ViewID", "Abfluss"}}});
                CHILD_CHECK(store.setAndSave("Tipp910", QStringLiteral("Notiz")));
            }
            const QByteArray before = fileBytes(path);
            const auto lock = [&](bool on) {
                if (c.folderReadOnly)
                    ::chmod(dir.path().toUtf8().constData(), on ? 0555 : 0755);
                else
                    ::chmod(path.toUtf8().constData(), on ? 0444 : 0644);
            };
            lock(true);
            {
                KeyValueStore store(path, quick());
                CHILD_CHECK(!store.savesToFile());
                CHILD_CHECK(store.recoveredFrom().isEmpty());
                CHILD_CHECK(store.read("Tipp910").toString() == "Notiz");
                // The file was read: the reason is what keeps it from being written.
                if (store.failure().contains("cannot read") ||
                    !store.failure().contains(c.folderReadOnly ? "folder" : "file") ||
                    !store.failure().contains("read-only"))
                    return "reason given: " + store.failure().toStdString();
                CHILD_CHECK(!store.setAndSave("neu", QStringLiteral("1")));
                CHILD_CHECK(fileBytes(path) == before);
                lock(false);
                if (!store.save())
                    return "no save after the fault ended: " + store.failure().toStdString();
            }
            KeyValueStore again(path);
            CHILD_CHECK(again.read("neu").toString() == "1");
            CHILD_CHECK(again.read("Tipp910").toString() == "Notiz");
            CHILD_CHECK(again.read("Favoritende").toList().size() == 1);
            return {};
        });
    }
}

TEST(StoreFaults, AnEmptyPathRunsInMemoryAndSaysSo)
{
    KeyValueStore store{QString()};
    EXPECT_FALSE(store.savesToFile());
    EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
    EXPECT_EQ(store.read("a").toString(), "1");
}

// ---- what counts as damage ----------------------------------------------------

TEST(StoreFaults, AForeignDatabaseIsKeptAsideUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE fotos(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO fotos(name) VALUES('a')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray before = fileBytes(path);

    KeyValueStore store(path);
    ASSERT_FALSE(store.recoveredFrom().isEmpty());
    EXPECT_EQ(fileBytes(store.recoveredFrom()), before) << "neither switched to WAL nor given a table";
    EXPECT_FALSE(QFile::exists(store.recoveredFrom() + "-wal"));
    EXPECT_TRUE(store.savesToFile());
}

// ---- one process per store ----------------------------------------------------

TEST(StoreFaults, ASecondStoreOnTheSameFileNeverWritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    KeyValueStore first(path);
    first.setAndSave("Favoritende", QStringLiteral("erste"));
    {
        KeyValueStore second(path, quick());
        EXPECT_TRUE(second.otherProcessOwnsStore());
        EXPECT_FALSE(second.savesToFile());
        EXPECT_FALSE(second.setAndSave("Favoritende", QStringLiteral("zweite")));
        first.setAndSave("spaeter", QStringLiteral("1"));
    }
    KeyValueStore::Options view;
    view.exclusive = false;
    KeyValueStore disk(path, view);
    EXPECT_EQ(disk.read("Favoritende").toString(), "erste");
    EXPECT_EQ(disk.read("spaeter").toString(), "1");
}

// Two processes start on a new store at the same moment: one owns it, the
// other notices and leaves; the file is neither damaged nor moved.
TEST(StoreFaults, TwoFirstStartsAtOnceLeaveOneOwner)
{
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir dir;
        const QString path = dir.filePath("store.sqlite");
        QProcess a, b;
        a.start(QStringLiteral(BLINKWERK_STORE_CHILD), {path, "race"});
        b.start(QStringLiteral(BLINKWERK_STORE_CHILD), {path, "race"});
        ASSERT_TRUE(a.waitForStarted() && b.waitForStarted());
        ASSERT_TRUE(a.waitForReadyRead(20000));
        ASSERT_TRUE(b.waitForReadyRead(20000));
        const QByteArray ra = a.readLine().trimmed(), rb = b.readLine().trimmed();
        QStringList answers{QString::fromUtf8(ra), QString::fromUtf8(rb)};
        answers.sort();
        EXPECT_EQ(answers, QStringList({"other", "owner"})) << "round " << round;
        QProcess &owner = ra == "owner" ? a : b;
        const qint64 ownerPid = owner.processId();
        a.kill();
        b.kill();
        a.waitForFinished();
        b.waitForFinished();
        EXPECT_FALSE(siblings(path).join(' ').contains("damaged"));
        KeyValueStore store(path);
        EXPECT_TRUE(store.savesToFile()) << "a killed owner's lock is stale";
        EXPECT_EQ(store.read("owner").toString(), QString::number(ownerPid));
    }
}

// ---- odd stored values --------------------------------------------------------

namespace {
// A list nested `depth` deep around one text, as QDataStream writes it.
QByteArray nestedList(int depth)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    for (int i = 0; i < depth; ++i)
        out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
    out << QVariant(QStringLiteral("innen"));
    return QByteArray(1, char(1)) + body;
}
}  // namespace

TEST(StoreFaults, DecodingIsBoundedInDepthAndSize)
{
    EXPECT_TRUE(KeyValueStore::decode(nestedList(KeyValueStore::kMaxDepth)).isValid());
    EXPECT_FALSE(KeyValueStore::decode(nestedList(KeyValueStore::kMaxDepth + 1)).isValid());
    EXPECT_FALSE(KeyValueStore::decode(nestedList(40000)).isValid());

    // A count far beyond the bytes that follow.
    QByteArray huge(1, char(1));
    {
        QDataStream out(&huge, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(QMetaType::QStringList) << qint8(0) << quint32(0xfffffff0);
    }
    EXPECT_FALSE(KeyValueStore::decode(huge).isValid());

    // What the app writes comes back as Qt itself would read it.
    const QVariant rows = QVariantList{QVariantMap{{"ViewID", "A"}, {"cbStatus", true}, {"n", 1.5}},
                                       QVariantHash{{"x", QStringList{"a", "b"}}}, QVariant(), QString()};
    const QByteArray bytes = KeyValueStore::encode(rows);
    QByteArray body = bytes.mid(1);
    QDataStream in(&body, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_6_4);
    QVariant byQt;
    in >> byQt;
    EXPECT_EQ(KeyValueStore::decode(bytes), byQt);
}

TEST(StoreFaults, AnOverDeepValueReadsAsAbsentAndTheRestOfTheStoreStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray deep = nestedList(40000);
    for (const char *sql : {"INSERT INTO kv(key, value) VALUES('tief', ?1)", "INSERT INTO nav(key, value) VALUES('tab2', ?1)"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_bind_blob(stmt, 1, deep.constData(), int(deep.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);

    KeyValueStore store(path);
    EXPECT_TRUE(store.recoveredFrom().isEmpty());
    EXPECT_TRUE(store.savesToFile());
    EXPECT_FALSE(store.contains("tief"));
    EXPECT_FALSE(store.readNavigation("tab2").isValid());
    EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
    EXPECT_TRUE(store.readNavigation("tab1").isValid());
}

TEST(StoreFaults, KeysWithUnpairedSurrogatesAreRefusedSoNoTwoKeysMeetOnDisk)
{
    TempStore s;
    const QString loneHigh = QStringLiteral("Notiz") + QChar(0xD800);
    const QString loneLow = QStringLiteral("Notiz") + QChar(0xDC00);
    const QString pair = QStringLiteral("Notiz") + QChar(0xD83D) + QChar(0xDE00);  // 😀
    const QString replacement = QStringLiteral("Notiz") + QChar(0xFFFD);
    EXPECT_FALSE(s->setAndSave(loneHigh, QStringLiteral("hoch")));
    s->set(loneLow, QStringLiteral("tief"));
    s->setNavigation(loneLow, 1);
    EXPECT_TRUE(s->setAndSave(pair, QStringLiteral("paar")));
    EXPECT_TRUE(s->setAndSave(replacement, QStringLiteral("ersatz")));
    EXPECT_FALSE(s->contains(loneHigh));
    EXPECT_FALSE(s->contains(loneLow));
    s.reopen();
    EXPECT_EQ(s->read(pair).toString(), "paar");
    EXPECT_EQ(s->read(replacement).toString(), "ersatz");
    EXPECT_FALSE(s->contains(loneHigh));
}

// ---- the restored tab stacks --------------------------------------------------

namespace {
QVariantMap entry(const char *kind, const QString &id)
{
    return {{"kind", kind}, {"record", QVariantMap{{kind == QByteArray("content") ? "ViewID" : "ViewGruppeID", id}}}};
}
QStringList ids(const TabStack &stack)
{
    QStringList out;
    for (const TabStack::Entry &e : stack.stack())
        out.append(e.record.value(e.kind == ScreenKind::Content ? "ViewID" : "ViewGruppeID").toString());
    return out;
}
}  // namespace

TEST(RestoredStack, IsCappedLeavesOutTheNoticeAndANoticeOnlyStackIsNone)
{
    QVariantList deep{entry("group", "AlleHausmittel")};
    for (int i = 1; i < 5000; ++i)
        deep.append(entry("content", QStringLiteral("Tipp %1").arg(i)));
    const struct {
        const char *what;
        QVariantList saved;
        bool restored;
        QStringList expected;  // bottom first; "…" in the middle stands for the rest
    } cases[] = {
        {"only the notice", {entry("content", "Disclaimer")}, false, {"AlleHausmittel"}},
        {"notice on the first screen", {entry("group", "AlleHausmittel"), entry("content", "Disclaimer")}, true,
         {"AlleHausmittel"}},
        {"notice in between",
         {entry("group", "AlleHausmittel"), entry("content", "Disclaimer"), entry("content", "Tipp")}, true,
         {"AlleHausmittel", "Tipp"}},
        {"nothing", {}, false, {"AlleHausmittel"}},
    };
    for (const auto &c : cases) {
        TabStack stack(2, {ScreenKind::GroupList, Record{{"ViewGruppeID", "AlleHausmittel"}}});
        EXPECT_EQ(stack.restore(c.saved), c.restored) << c.what;
        EXPECT_EQ(ids(stack), c.expected) << c.what;
    }

    TabStack stack(2, {ScreenKind::GroupList, Record{{"ViewGruppeID", "AlleHausmittel"}}});
    ASSERT_TRUE(stack.restore(deep));
    EXPECT_EQ(stack.depth(), TabStack::kMaxRestoredDepth);
    const QStringList got = ids(stack);
    EXPECT_EQ(got.first(), "AlleHausmittel") << "the tab's first screen stays";
    EXPECT_EQ(got.at(1), "Tipp 4951") << "the oldest screens above it are dropped";
    EXPECT_EQ(got.last(), "Tipp 4999");
}
