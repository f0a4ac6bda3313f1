// The store when its file is in use, locked, left half-made or reached by
// another path: one writer per file whatever its name, what the file holds is
// shown and kept, changes made meanwhile are merged into it (lists as the
// union of both sides' changes), kept beside the store over a quit, and
// nothing the store makes is readable by others.

#include "StoreFixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace blinkwerk;
using namespace blinkwerk::testing;

namespace {

QVariantMap fav(const char *id) { return QVariantMap{{"ViewID", id}, {"Titel", QString::fromUtf8(id)}}; }

QStringList favIds(const QVariant &list)
{
    QStringList ids;
    for (const QVariant &item : list.toList())
        ids << item.toMap().value("ViewID").toString();
    return ids;
}

// The favourites star as the app taps it: the stored list read, one header
// appended or removed, the list written back with set-and-save.
void star(KeyValueStore &store, const char *id, bool on)
{
    QVariantList list = store.read("Favoritende").toList();
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list.at(i).toMap().value("ViewID").toString() == QLatin1String(id))
            list.removeAt(i);
    if (on)
        list.append(fav(id));
    store.setAndSave("Favoritende", list);
}

// Writes a value into the file on another program's connection.
void writeOnConnection(sqlite3 *db, const char *key, const QVariant &value)
{
    const QByteArray bytes = KeyValueStore::encode(value);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
}

void endLock(sqlite3 *other)
{
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

KeyValueStore::Options diskView()
{
    KeyValueStore::Options o;
    o.exclusive = false;
    return o;
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

}  // namespace

// ---- one writer per store file ------------------------------------------------

// Lock files that an earlier version, a power cut or someone else left beside
// the store never keep the store from opening.
TEST(StoreLock, LeftOverLockFilesNeitherBlockNorGetFollowed)
{
    const struct {
        const char *what;
        QByteArray content;  // written to the lock file, or the link target's name
        bool link;
    } cases[] = {
        {"empty (a power cut right after it was made)", "", false},
        {"garbled", QByteArray("\xff\xfe garbage\n\n", 13), false},
        {"of a process that is gone", "999999999\nblinkwerk\nirgendwo\n", false},
        {"a symbolic link", "ziel", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("store.sqlite");
        seed(path);
        const QString lock = path + ".lock";
        if (c.link) {
            ASSERT_EQ(::symlink(dir.filePath(c.content).toUtf8().constData(), lock.toUtf8().constData()), 0);
        } else {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        KeyValueStore store(path, quick());
        EXPECT_FALSE(store.otherProcessOwnsStore()) << store.failure().toStdString();
        EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
        EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
        EXPECT_TRUE(store.setAndSave("neu", QStringLiteral("1")));
        if (c.link)
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(c.content))) << "the link is not followed";
    }
}

// The lock belongs to the file, not to the name it was opened by.
TEST(StoreLock, ASecondStoreOnTheSameFileByAnotherPathNeverWritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("daten/store.sqlite");
    seed(path);
    ASSERT_EQ(::symlink(dir.filePath("daten").toUtf8().constData(), dir.filePath("verweis").toUtf8().constData()), 0);
    ASSERT_EQ(::link(path.toUtf8().constData(), dir.filePath("zweiter-name.sqlite").toUtf8().constData()), 0);
    KeyValueStore first(path);
    ASSERT_TRUE(first.savesToFile());
    for (const QString &other :
         {dir.filePath("verweis/store.sqlite"), dir.filePath("daten/../daten/store.sqlite"),
          dir.filePath("zweiter-name.sqlite")}) {
        SCOPED_TRACE(other.toStdString());
        KeyValueStore second(other, quick());
        EXPECT_TRUE(second.otherProcessOwnsStore());
        EXPECT_FALSE(second.setAndSave("Tipp910", QStringLiteral("überschrieben")));
    }
    EXPECT_EQ(KeyValueStore(path, diskView()).read("Tipp910").toString(), "Notiz");
}

// Where no lock file could be written (a read-only folder, a full disk) a
// second store on the file is still told that the first one owns it, and a
// stale lock file there does not keep the first one from reading the store.
TEST(StoreLock, AStoreThatCannotTakeALockFileStillExcludesASecondWriter)
{
    const struct {
        const char *what;
        bool readOnlyFolder;
    } cases[] = {{"read-only folder with a stale lock file", true}, {"no room for a lock file", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir(QStringLiteral("/tmp/blinkwerk-XXXXXX"));
        ASSERT_TRUE(dir.isValid());
        ::chmod(dir.path().toUtf8().constData(), 0777);
        // A folder of the child's own, which it can make read-only.
        const QString folder = dir.filePath("eigen");
        const QString path = folder + "/store.sqlite";
        inChild(
            [&]() -> std::string {
                seed(path);
                QFile stale(path + ".lock");
                CHILD_CHECK(stale.open(QIODevice::WriteOnly));
                stale.write("999999999\nblinkwerk\nirgendwo\n");
                stale.close();
                if (c.readOnlyFolder) {
                    CHILD_CHECK(::chmod(folder.toUtf8().constData(), 0555) == 0);
                } else {
                    CHILD_CHECK(QFile::remove(path + ".lock"));
                    // Every write that makes a file longer fails, as on a full disk.
                    ::signal(SIGXFSZ, SIG_IGN);
                    const rlimit none{0, RLIM_INFINITY};
                    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &none) == 0);
                }
                KeyValueStore first(path, quick());
                CHILD_CHECK(!first.otherProcessOwnsStore());
                CHILD_CHECK(first.read("Tipp910").toString() == "Notiz");
                KeyValueStore second(path, quick());
                if (!second.otherProcessOwnsStore())
                    return "the second store runs beside the first: " + second.failure().toStdString();
                ::chmod(folder.toUtf8().constData(), 0755);
                return {};
            },
            c.readOnlyFolder);
    }
}

// ---- a file another program holds locked ----------------------------------------

// The run shows what the file holds, and what the user changes meanwhile is
// merged into what the file holds when the lock ends: the other program's
// changes stay, lists get this run's additions and lose this run's removals.
TEST(StoreLocked, TheFileIsShownAndChangesAreMergedWhenTheLockEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        KeyValueStore store(path);
        store.set("Favoritende", QVariantList{fav("Abfluss"), fav("Backofen")});
        store.set("Tipp910", QStringLiteral("Notiz"));
        store.setNavigation("tab1", QVariantList{QVariantMap{{"ViewID", "Startseite"}}});
        ASSERT_TRUE(store.setAndSave("startNummer", QStringLiteral("1")));
    }
    sqlite3 *other = lockExclusively(path);
    ASSERT_NE(other, nullptr);
    {
        KeyValueStore store(path, quick());
        EXPECT_FALSE(store.savesToFile());
        EXPECT_EQ(store.read("startNummer").toString(), "1") << "the accepted notice does not come back";
        EXPECT_EQ(favIds(store.read("Favoritende")), QStringList({"Abfluss", "Backofen"}));
        EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
        EXPECT_TRUE(store.readNavigation("tab1").isValid());

        star(store, "Kalk", true);
        star(store, "Backofen", false);
        store.set("Tipp920", QStringLiteral("neu"));
        // Meanwhile the other program adds a favourite of its own.
        writeOnConnection(other, "Favoritende", QVariantList{fav("Abfluss"), fav("Backofen"), fav("Fenster")});
        endLock(other);

        EXPECT_TRUE(store.save()) << store.failure().toStdString();
        EXPECT_EQ(favIds(store.read("Favoritende")), QStringList({"Abfluss", "Fenster", "Kalk"}))
            << "the run shows the merged list at once";
    }
    KeyValueStore again(path);
    EXPECT_EQ(favIds(again.read("Favoritende")), QStringList({"Abfluss", "Fenster", "Kalk"}));
    EXPECT_EQ(again.read("Tipp910").toString(), "Notiz");
    EXPECT_EQ(again.read("Tipp920").toString(), "neu");
}

// Changes that cannot reach the file before the store closes are kept beside
// it, privately, and merged into the file at the next start.
TEST(StoreLocked, ChangesLeftAtQuitAreKeptBesideTheStoreAndMergedAtTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    sqlite3 *other = lockExclusively(path);
    ASSERT_NE(other, nullptr);
    {
        KeyValueStore store(path, quick());
        star(store, "Kalk", true);
        store.set("Tipp920", QStringLiteral("über Nacht"));
        store.setNavigation("selectedTab", 4);
        EXPECT_FALSE(store.save());
    }
    QStringList kept = siblings(path).filter("store.sqlite.");
    kept.removeAll("store.sqlite.lock");
    ASSERT_EQ(kept.size(), 1) << siblings(path).join(' ').toStdString();
    EXPECT_EQ(modeOf(dir.filePath(kept.first())), mode_t(0600));
    writeOnConnection(other, "Favoritende", QVariantList{fav("Abfluss"), fav("Fenster")});
    endLock(other);

    {
        KeyValueStore store(path);
        EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
        EXPECT_EQ(favIds(store.read("Favoritende")), QStringList({"Abfluss", "Fenster", "Kalk"}));
        EXPECT_EQ(store.read("Tipp920").toString(), QStringLiteral("über Nacht"));
        EXPECT_EQ(store.readNavigation("selectedTab").toInt(), 4);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(kept.first()))) << "merged once, then gone";
    KeyValueStore again(path);
    EXPECT_EQ(favIds(again.read("Favoritende")), QStringList({"Abfluss", "Fenster", "Kalk"}));
    EXPECT_EQ(again.read("Tipp910").toString(), "Notiz");
}

// A journal cut short (a crash while it was copied elsewhere) or garbled
// takes nothing from the store: what it holds in full is merged, the rest
// is ignored, and a start never fails on it.
TEST(StoreLocked, ACutOrGarbledJournalTakesNothingFromTheStore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    QByteArray journal;
    {
        sqlite3 *other = lockExclusively(path);
        ASSERT_NE(other, nullptr);
        {
            KeyValueStore store(path, quick());
            store.set("Tipp920", QStringLiteral("über Nacht"));
            store.setNavigation("selectedTab", 4);
        }
        endLock(other);
        journal = fileBytes(path + ".pending");
        ASSERT_FALSE(journal.isEmpty());
    }
    const QByteArray stored = fileBytes(path);
    for (const QByteArray &bytes : {journal.left(journal.size() / 2), journal.left(journal.size() - 1),
                                    QByteArray("kein Journal"), QByteArray(journal.size(), '\xff')}) {
        SCOPED_TRACE(bytes.size());
        QFile f(path + ".pending");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        KeyValueStore store(path, quick());
        EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
        EXPECT_EQ(store.read("Tipp910").toString(), "Notiz");
        EXPECT_EQ(favIds(store.read("Favoritende")), QStringList({"Abfluss"}));
    }
}

// A lock held by another program costs a save no more than a frame's wait,
// at start-up and later; the wait for the lock to end is not the user's.
TEST(StoreLocked, WaitingForALockNeverHoldsTheCallerForLong)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    QElapsedTimer clock;
    {
        sqlite3 *other = lockExclusively(path);
        ASSERT_NE(other, nullptr);
        clock.start();
        KeyValueStore store(path);
        store.setAndSave("a", QStringLiteral("1"));
        store.setAndSave("b", QStringLiteral("2"));
        EXPECT_LT(clock.elapsed(), 1000) << "start-up and two saves on a locked file";
        endLock(other);
        EXPECT_TRUE(store.save());
    }
    KeyValueStore store(path);
    ASSERT_TRUE(store.setAndSave("vorher", QStringLiteral("1")));
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    clock.restart();
    EXPECT_FALSE(store.setAndSave("notiz", QStringLiteral("x")));
    EXPECT_LT(clock.elapsed(), 1000) << "a save that meets another writer";
    endLock(writer);
}

// A store left to retry on a timer writes its pending changes once the lock
// has ended, without another change of the user's.
TEST(StoreLocked, RetriesOnATimerOnceTheFileIsLocked)
{
    FakePlatform fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    seed(path);
    sqlite3 *other = lockExclusively(path);
    ASSERT_NE(other, nullptr);
    KeyValueStore::Options o = quick();
    o.timers = &fakes.timers;
    KeyValueStore store(path, o);
    EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
    fakes.timers.advanceBy(5000);
    EXPECT_FALSE(store.savesToFile());
    endLock(other);
    fakes.timers.advanceBy(5000);
    EXPECT_TRUE(store.savesToFile()) << store.failure().toStdString();
    EXPECT_FALSE(store.hasPending());
    EXPECT_EQ(KeyValueStore(path, diskView()).read("a").toString(), "1");
    EXPECT_EQ(fakes.timers.pendingCount(), 0) << "no retries once saving works";
}

// ---- files that are not this app's store -----------------------------------------

// A database whose tables of the same names are laid out otherwise is
// another program's: kept aside unchanged, and a new store starts.
TEST(StoreForeign, TablesOfAnotherLayoutAreKeptAsideUntouched)
{
    for (const char *schema : {"CREATE TABLE kv(id INTEGER PRIMARY KEY, key TEXT, value TEXT);"
                               "INSERT INTO kv(key, value) VALUES('a', 'b')",
                               "CREATE TABLE kv(key TEXT, value BLOB); CREATE TABLE nav(key TEXT PRIMARY KEY)"}) {
        SCOPED_TRACE(schema);
        QTemporaryDir dir;
        const QString path = dir.filePath("store.sqlite");
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const QByteArray before = fileBytes(path);
        {
            KeyValueStore store(path);
            ASSERT_FALSE(store.recoveredFrom().isEmpty()) << store.failure().toStdString();
            EXPECT_EQ(fileBytes(store.recoveredFrom()), before);
            EXPECT_TRUE(store.savesToFile());
            EXPECT_TRUE(store.setAndSave("a", QStringLiteral("1")));
        }
        EXPECT_EQ(KeyValueStore(path).read("a").toString(), "1");
    }
}

// ---- private by default -----------------------------------------------------------

TEST(StorePrivacy, TheStoreItsSideFilesAndItsFoldersAreTheUsersAlone)
{
    QTemporaryDir dir;
    const mode_t saved = ::umask(022);
    const QString path = dir.filePath("neu/tiefer/store.sqlite");
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.setAndSave("Tipp910", QStringLiteral("privat")));
        EXPECT_EQ(modeOf(path), mode_t(0600));
        EXPECT_EQ(modeOf(path + "-wal"), mode_t(0600));
        EXPECT_EQ(modeOf(path + "-shm"), mode_t(0600));
        EXPECT_EQ(modeOf(dir.filePath("neu/tiefer")), mode_t(0700));
        EXPECT_EQ(modeOf(dir.filePath("neu")), mode_t(0700));
    }
    // A store an earlier version left readable by others is made private.
    ASSERT_EQ(::chmod(path.toUtf8().constData(), 0644), 0);
    {
        KeyValueStore store(path);
        EXPECT_EQ(modeOf(path), mode_t(0600));
        EXPECT_EQ(store.read("Tipp910").toString(), "privat");
    }
    ::umask(saved);
}

// A link at the store path is refused, not followed: its target is neither
// made a store nor created.
TEST(StorePrivacy, ALinkAtTheStorePathIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "empty target" : "missing target");
        const QString target = dir.filePath(targetExists ? "leer" : "fehlt");
        if (targetExists)
            QFile(target).open(QIODevice::WriteOnly);
        QFile::remove(path);
        ASSERT_EQ(::symlink(target.toUtf8().constData(), path.toUtf8().constData()), 0);
        {
            KeyValueStore store(path, quick());
            EXPECT_FALSE(store.savesToFile());
            EXPECT_TRUE(store.failure().contains("symbolic link")) << store.failure().toStdString();
            EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
        }
        EXPECT_EQ(QFileInfo::exists(target), targetExists);
        if (targetExists)
            EXPECT_EQ(QFileInfo(target).size(), 0);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

// In a folder others may write to, a store or side file someone else made,
// or a link in place of a side file, is not used: nothing is read from the
// store or written into any of them.
TEST(StorePrivacy, FilesOfAnotherUserAndLinkedSideFilesAreNotUsed)
{
    const struct {
        const char *what;
        const char *file;  // beside the store's name
        bool link;
    } cases[] = {
        {"the store of another user", "", false},
        {"a log of another user", "-wal", false},
        {"a link in place of the shared-memory file", "-shm", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.link && ::geteuid() != 0) {
            std::printf("skipped: making a file of another user takes root\n");
            continue;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("store.sqlite");
        seed(path);
        const QString special = path + c.file;
        const QString target = dir.filePath("woanders");
        if (c.link) {
            ASSERT_EQ(::symlink(target.toUtf8().constData(), special.toUtf8().constData()), 0);
        } else {
            if (!QFileInfo::exists(special))
                QFile(special).open(QIODevice::WriteOnly);
            ASSERT_EQ(::chown(special.toUtf8().constData(), 65534, 65534), 0);
        }
        const QByteArray before = fileBytes(path);
        {
            KeyValueStore store(path, quick());
            EXPECT_FALSE(store.savesToFile());
            EXPECT_TRUE(store.failure().contains("another user")) << store.failure().toStdString();
            EXPECT_FALSE(store.contains("Tipp910")) << "its values are not taken in either";
            EXPECT_FALSE(store.setAndSave("a", QStringLiteral("1")));
        }
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_FALSE(QFileInfo::exists(target)) << "the link is not followed";
        if (!c.link && *c.file)
            EXPECT_EQ(QFileInfo(special).size(), 0) << "nothing written into the other user's side file";
    }
}
