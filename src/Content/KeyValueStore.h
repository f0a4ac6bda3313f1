#pragma once
// The app's one persistent key-value store, backed by SQLite.
//
// Every value lives in an in-memory map, so reads never touch the disk and a
// value that is set is visible at once to every holder of the store. `set`
// marks the key pending; `save` writes all pending values in one
// transaction; `setAndSave` does both. Keys are never deleted.
//
// The tab navigation state has a table of its own, so no app key can collide
// with it.
//
// What happens when the file cannot be used:
// - Damaged (SQLite reports "not a database" or corruption, or the quick
//   check fails), or an SQLite database of another program: the file is
//   moved aside unchanged (recoveredFrom()) and a new store is started.
// - Any other failure (busy or locked, full disk, read-only file or folder,
//   I/O error, a folder at the path): the file is left exactly as it is.
//   The store runs in memory (with what could be read from the file, also
//   from a file another program holds locked), keeps every change pending
//   and tries the real file again at every save and on a timer; failure()
//   names the reason until a save succeeds. What the file holds by then is
//   merged with this run's changes key by key: this run's value wins where
//   it changed the key, and a list gets this run's additions and loses this
//   run's removals on top of what the file holds.
// - Changes still pending when the store closes are kept beside it (a
//   journal, written atomically) and merged the same way at the next start.
// - A link at the store path, or a file of another user, is refused and
//   never read or written. Files and folders the store makes are private
//   (0600/0700).
// - Another process holds the store (a lock on the store file itself,
//   whatever path names it): this store never writes the file;
//   otherProcessOwnsStore() says so.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace blinkwerk {

namespace platform {
class Timers;
}
class WalCheckpointer;
// Tells who is interested that the value of an app key changed (set with a
// value other than the one it held). Everything runs on the UI thread; a
// receiver may read and set the store from its slot.
class StoreNotifier final : public QObject {
    Q_OBJECT
signals:
    void valueChanged(const QString &key);
};

class KeyValueStore {
public:
    // The steps a test can make fail (see Options::fault).
    enum class Step { Open, Save };
    struct Options {
        // How long opening at start waits out another connection's lock, and
        // a second start waits for the first one to let go of the store.
        // Saves and retries wait at most kSaveWaitMs.
        int waitMs = 16;
        // Hold the lock file beside the store, so that only one process
        // writes it. Off only for read-only views in tests.
        bool exclusive = true;
        // Tests: an SQLite result code to fail a step with (0: no fault).
        std::function<int(Step)> fault;
        // While the file cannot be written, saves are retried on these
        // timers (none: only with the next save).
        platform::Timers *timers = nullptr;
    };
    // The longest a save waits for another connection's lock (within a
    // frame); longer locks are waited out by the retries.
    static constexpr int kSaveWaitMs = 10;

    // Opens (or creates) the store file, creating its folder when missing.
    explicit KeyValueStore(const QString &path);
    KeyValueStore(const QString &path, Options options);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    // The stored value, or an invalid QVariant when nothing is stored.
    QVariant read(const QString &key) const { return m_values.value(key); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    // Every key with a value, for checks that compare whole stores.
    QStringList keys() const { return m_values.keys(); }
    QStringList navigationKeys() const { return m_nav.keys(); }

    // A key that is not valid UTF-16 (an unpaired surrogate) could not be
    // stored exactly; it is refused and nothing changes.
    void set(const QString &key, const QVariant &value);
    // Returns whether the value (and everything pending) reached the file.
    bool setAndSave(const QString &key, const QVariant &value);
    // Writes every pending value (app keys and navigation state) in one
    // transaction. Returns false when the values could not be written; they
    // stay pending and are tried again with the next save. While the store
    // runs in memory, each save first tries to open the real file again.
    bool save();
    bool hasPending() const { return !m_pending.isEmpty() || !m_navPending.isEmpty(); }

    // Saves made while a Batch is open are one transaction when the
    // outermost batch ends (one user action, one commit): save() inside it
    // writes nothing and returns true, the values stay pending until then;
    // a failure of the batch's save shows in failure() as any other.
    class Batch {
    public:
        explicit Batch(KeyValueStore &store) : m_store(store) { ++m_store.m_batchDepth; }
        ~Batch()
        {
            if (--m_store.m_batchDepth == 0)
                m_store.save();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        KeyValueStore &m_store;
    };
    // Transactions this store has committed, and checkpoints of its log
    // done on the checkpoint thread (diagnostics, tests).
    int commits() const { return m_commits; }
    int backgroundCheckpoints() const;
    // Emits valueChanged(key) whenever set() or setAndSave() changes a value.
    StoreNotifier &notifier() const { return m_notifier; }

    // Navigation state of the tabs, kept apart from the app keys.
    QVariant readNavigation(const QString &key) const { return m_nav.value(key); }
    void setNavigation(const QString &key, const QVariant &value);

    QString path() const { return m_path; }
    // When the file found at start-up was unusable: where it was moved to.
    QString recoveredFrom() const { return m_recoveredFrom; }
    // Empty while changes reach the file; otherwise why they do not (for
    // the log, in English).
    QString failure() const { return m_failure; }
    bool savesToFile() const { return m_failure.isEmpty(); }
    // Another process held this store at start-up; this one never writes it.
    bool otherProcessOwnsStore() const { return m_otherOwner; }
    // Keeps what is still pending beside the store file (journalPath()),
    // to be merged into it at the next start; done by the destructor as
    // well. Returns whether the changes are kept there now (true as well
    // when nothing is pending).
    bool keepUnsaved();
    QString journalPath() const { return m_path + QStringLiteral(".pending"); }
    // Called whenever failure() changes.
    void setStatusListener(std::function<void()> listener) { m_listener = std::move(listener); }
    void setFault(std::function<int(Step)> fault) { m_options.fault = std::move(fault); }

    // Value encoding, exposed for tests: decode yields an invalid QVariant
    // for bytes that do not decode, and for lists and records nested deeper
    // than kMaxDepth.
    static constexpr int kMaxDepth = 64;
    static QByteArray encode(const QVariant &value);
    // The same bytes into a buffer that is reused (its capacity kept).
    static void encodeInto(const QVariant &value, QByteArray &bytes);
    static QVariant decode(const QByteArray &bytes);

private:
    // Refused: a link or another user's file at the path, never read.
    enum class Outcome { Ok, Damaged, Foreign, Failed, OtherOwner, Refused };
    Outcome openFile(int waitMs, QString *reason);
    // The steps of openFile(), in their order.
    Outcome checkPath(QString *reason) const;
    Outcome claimFile(int waitMs, QString *reason);
    Outcome openConnection(int waitMs, QString *reason);
    Outcome checkContents(QString *reason);
    Outcome prepareForWriting(QString *reason);
    Outcome takeInContents(QString *reason);
    // A failed SQLite call as the open's outcome: damage, or a failure.
    Outcome sqliteFailure(int rc, const char *what, QString *reason) const;
    Outcome lockFile(int waitMs, QString *reason);
    void releaseLock();
    bool layoutIsOurs(bool *ours);
    void takeInFile(const QHash<QString, QVariant> &values, const QHash<QString, QVariant> &nav);
    void readJournal();
    void dropJournal();
    void scheduleRetry();
    void announceFileChanges();
    int loadAll(QHash<QString, QVariant> &values, QHash<QString, QVariant> &nav);
    void loadReadOnly();
    bool reconnect();
    void closeDb();
    void moveAside();
    void setFailure(const QString &reason);
    int exec(const char *sql);
    int fault(Step step) const { return m_options.fault ? m_options.fault(step) : 0; }
    QString describe(int rc) const;
    bool writeAloneFast(const QString &key, const QVariant &value);
    // Puts the value into the map: 1 when it changed, 0 when it was the
    // same already, -1 for a key that cannot be stored.
    int assign(const QString &key, const QVariant &value);
    // Runs one prepared upsert of the key and value; SQLite's result.
    int upsert(sqlite3_stmt *stmt, const QString &key, const QVariant &value);
    static int walCommitted(void *self, sqlite3 *, const char *, int pages);

    QString m_path;
    Options m_options;
    QString m_recoveredFrom;
    QString m_failure;
    bool m_otherOwner = false;
    std::function<void()> m_listener;
    // The store file, held open with an exclusive flock() while this store
    // owns it.
    int m_lockFd = -1;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_upsertKv = nullptr;
    sqlite3_stmt *m_upsertNav = nullptr;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_nav;
    QSet<QString> m_pending;
    QSet<QString> m_navPending;
    // What the file held at the last read or write of each key: the common
    // ancestor when this run's changes are merged with the file's.
    QHash<QString, QVariant> m_base;
    // Keys whose value the file changed when it was taken in again; their
    // change is told at the end of the save.
    QStringList m_changedByFile;
    bool m_journalOnDisk = false;
    int m_retryTimer = -1;
    int m_retryDelayMs = 0;
    // The bound key and value of the upsert running, kept from save to save
    // so that a save allocates nothing for them.
    QByteArray m_keyBytes;
    QByteArray m_valueBytes;
    int m_batchDepth = 0;
    int m_commits = 0;
    // Checkpoints of the write-ahead log, off the GUI thread.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    mutable StoreNotifier m_notifier;
};

}  // namespace blinkwerk
