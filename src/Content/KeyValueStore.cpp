#include "KeyValueStore.h"

#include "WalCheckpointer.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <sqlite3.h>

namespace blinkwerk {

namespace {
// First byte of every encoded value; lets a future format change be detected.
constexpr char kFormatTag = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
}  // namespace

// A text, the most frequent value, in exactly the bytes that QDataStream
// writes for it (type id, null flag, byte length or 0xFFFFFFFF for a null
// text, UTF-16 big-endian), without the stream and its buffer device.
static QByteArray encodeText(const QString &text)
{
    QByteArray bytes;
    const qsizetype n = text.size();
    bytes.resize(1 + 4 + 1 + 4 + 2 * n);
    char *out = bytes.data();
    *out++ = kFormatTag;
    qToBigEndian<quint32>(QMetaType::QString, out);
    out += 4;
    *out++ = 0;
    qToBigEndian<quint32>(text.isNull() ? 0xFFFFFFFFu : quint32(2 * n), out);
    out += 4;
    qToBigEndian<quint16>(text.utf16(), n, out);
    return bytes;
}

QByteArray KeyValueStore::encode(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return encodeText(value.toString());
    QByteArray bytes;
    bytes.append(kFormatTag);
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(kStreamVersion);
    out << value;
    return bytes;
}

QVariant KeyValueStore::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.at(0) != kFormatTag)
        return {};
    QByteArray body = bytes.mid(1);
    QDataStream in(&body, QIODevice::ReadOnly);
    in.setVersion(kStreamVersion);
    QVariant value;
    in >> value;
    if (in.status() != QDataStream::Ok || !in.atEnd() || !value.isValid())
        return {};
    return value;
}

KeyValueStore::KeyValueStore(const QString &path) : m_path(path)
{
    if (openFile() && loadAll())
        return;
    // The file is not a usable store: keep it beside, start afresh.
    closeDb();
    moveDamagedFileAside();
    if (!openFile() || !loadAll()) {
        // Last resort: keep the app running on an in-memory store.
        closeDb();
        m_path = QStringLiteral(":memory:");
        openFile();
        loadAll();
    }
}

KeyValueStore::~KeyValueStore()
{
    save();
    closeDb();
}

bool KeyValueStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool KeyValueStore::step(sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::openFile()
{
    const QByteArray file = m_path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with synchronous=NORMAL: a committed transaction is in the WAL file
    // before save() returns, so it survives the process being killed; the
    // database stays consistent on power loss.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL"))
        return false;
    sqlite3_stmt *check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok)
        return false;
    if (!exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value BLOB NOT NULL) "
              "WITHOUT ROWID") ||
        !exec("CREATE TABLE IF NOT EXISTS nav (key TEXT PRIMARY KEY, value BLOB NOT NULL) "
              "WITHOUT ROWID"))
        return false;
    const char *upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    const char *upsertNav = "INSERT INTO nav(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(m_db, upsert, -1, &m_upsertKv, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, upsertNav, -1, &m_upsertNav, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr) != SQLITE_OK)
        return false;
    // No commit runs a checkpoint itself (that would make its save wait for
    // the copy and the fsync): the hook replaces SQLite's automatic
    // checkpoints and hands them to a connection on a thread of its own.
    if (m_path != QLatin1String(":memory:")) {
        m_checkpointer = std::make_unique<WalCheckpointer>(m_path);
        sqlite3_wal_hook(m_db, &KeyValueStore::walCommitted, this);
    }
    return true;
}

int KeyValueStore::backgroundCheckpoints() const { return m_checkpointer ? m_checkpointer->completed() : 0; }

int KeyValueStore::walCommitted(void *self, sqlite3 *, const char *, int pages)
{
    auto *store = static_cast<KeyValueStore *>(self);
    if (pages >= WalCheckpointer::kPages && store->m_checkpointer)
        store->m_checkpointer->request();
    return SQLITE_OK;
}

bool KeyValueStore::loadAll()
{
    auto loadTable = [this](const char *sql, QHash<QString, QVariant> &into) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                sqlite3_column_bytes(stmt, 0));
            const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(stmt, 1)),
                                   sqlite3_column_bytes(stmt, 1));
            // A value that does not decode reads as absent; the rest stays.
            QVariant value = decode(bytes);
            if (value.isValid())
                into.insert(key, value);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    };
    m_values.clear();
    m_nav.clear();
    return loadTable("SELECT key, value FROM kv", m_values) &&
           loadTable("SELECT key, value FROM nav", m_nav);
}

void KeyValueStore::closeDb()
{
    // Before the files may be moved aside or closed for good.
    m_checkpointer.reset();
    for (sqlite3_stmt *stmt : {m_upsertKv, m_upsertNav, m_begin, m_commit})
        sqlite3_finalize(stmt);
    m_upsertKv = m_upsertNav = m_begin = m_commit = nullptr;
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

void KeyValueStore::moveDamagedFileAside()
{
    if (m_path == QLatin1String(":memory:") || !QFileInfo::exists(m_path))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, target))
        return;
    // WAL and shared-memory files belong to the damaged database.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            QFile::rename(side, target + QLatin1String(suffix));
    }
    m_recoveredFrom = target;
}

void KeyValueStore::set(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_pending.insert(key);
}

void KeyValueStore::setAndSave(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    // The usual case, nothing else pending and no batch open: this one value
    // in its own transaction, without the pending set. On failure it stays
    // pending like any value whose save failed.
    if (m_db && m_batchDepth == 0 && !hasPending()) {
        const QByteArray k = key.toUtf8();
        const QByteArray v = encode(value);
        if (step(m_begin)) {
            sqlite3_bind_text(m_upsertKv, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            sqlite3_bind_blob(m_upsertKv, 2, v.constData(), int(v.size()), SQLITE_STATIC);
            if (step(m_upsertKv) && step(m_commit)) {
                ++m_commits;
                return;
            }
            exec("ROLLBACK");
        }
        m_pending.insert(key);
        return;
    }
    m_pending.insert(key);
    save();
}

void KeyValueStore::setNavigation(const QString &key, const QVariant &value)
{
    m_nav.insert(key, value);
    m_navPending.insert(key);
}

bool KeyValueStore::save()
{
    if (!hasPending() || !m_db || m_batchDepth > 0)
        return true;
    if (!step(m_begin))
        return false;
    auto writeAll = [](sqlite3_stmt *stmt, const QSet<QString> &keys,
                       const QHash<QString, QVariant> &values) {
        for (const QString &key : keys) {
            const QByteArray k = key.toUtf8();
            const QByteArray v = encode(values.value(key));
            // Both live until the statement has run.
            sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            sqlite3_bind_blob(stmt, 2, v.constData(), int(v.size()), SQLITE_STATIC);
            if (!step(stmt))
                return false;
        }
        return true;
    };
    if (!writeAll(m_upsertKv, m_pending, m_values) || !writeAll(m_upsertNav, m_navPending, m_nav) ||
        !step(m_commit)) {
        exec("ROLLBACK");
        return false;
    }
    m_pending.clear();
    m_navPending.clear();
    ++m_commits;
    return true;
}

}  // namespace blinkwerk
