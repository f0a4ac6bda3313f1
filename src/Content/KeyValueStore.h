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

#include <QHash>
#include <QSet>
#include <memory>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace blinkwerk {

class WalCheckpointer;

class KeyValueStore {
public:
    // Opens (or creates) the store file. A file that is damaged or not a
    // database is moved aside (see recoveredFrom()) and a fresh store is
    // started, so the app always comes up.
    explicit KeyValueStore(const QString &path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    // The stored value, or an invalid QVariant when nothing is stored.
    QVariant read(const QString &key) const { return m_values.value(key); }
    bool contains(const QString &key) const { return m_values.contains(key); }

    void set(const QString &key, const QVariant &value);
    void setAndSave(const QString &key, const QVariant &value);
    // Writes every pending value (app keys and navigation state) in one
    // transaction. Returns false when the disk write failed; the values stay
    // pending and are tried again with the next save.
    bool save();
    bool hasPending() const { return !m_pending.isEmpty() || !m_navPending.isEmpty(); }

    // Saves made while a Batch is open are one transaction when the
    // outermost batch ends (one user action, one commit): save() inside it
    // only returns true, the values stay pending until then.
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

    // Navigation state of the tabs, kept apart from the app keys.
    QVariant readNavigation(const QString &key) const { return m_nav.value(key); }
    void setNavigation(const QString &key, const QVariant &value);

    QString path() const { return m_path; }
    // When the file found at start-up was unusable: where it was moved to.
    QString recoveredFrom() const { return m_recoveredFrom; }

    // Value encoding, exposed for tests: decode yields an invalid QVariant
    // for bytes that do not decode.
    static QByteArray encode(const QVariant &value);
    static QVariant decode(const QByteArray &bytes);

private:
    bool openFile();
    bool loadAll();
    void closeDb();
    void moveDamagedFileAside();
    bool exec(const char *sql);
    static bool step(sqlite3_stmt *stmt);
    static int walCommitted(void *self, sqlite3 *, const char *, int pages);

    QString m_path;
    QString m_recoveredFrom;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_upsertKv = nullptr;
    sqlite3_stmt *m_upsertNav = nullptr;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_nav;
    QSet<QString> m_pending;
    QSet<QString> m_navPending;
    int m_batchDepth = 0;
    int m_commits = 0;
    // Checkpoints of the write-ahead log, off the GUI thread.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

}  // namespace blinkwerk
