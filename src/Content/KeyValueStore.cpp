#include "KeyValueStore.h"
#include "Fields.h"

#include "WalCheckpointer.h"

#include <QDataStream>
#include <QDir>
#include <QStringEncoder>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <QUrl>

#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace blinkwerk {

namespace {
// First byte of every encoded value; lets a future format change be detected.
constexpr char kFormatTag = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
}  // namespace

// A text, the most frequent value, in exactly the bytes that QDataStream
// writes for it (type id, null flag, byte length or 0xFFFFFFFF for a null
// text, UTF-16 big-endian), without the stream and its buffer device.
static void encodeText(const QString &text, QByteArray &bytes)
{
    const qsizetype n = text.size();
    bytes.resize(1 + 4 + 1 + 4 + 2 * n);
    char *out = bytes.data();
    *out++ = kFormatTag;
    qToBigEndian<quint32>(QMetaType::QString, out);
    out += 4;
    *out++ = 0;
    qToBigEndian<quint32>(text.isNull() ? 0xFFFFFFFFu : quint32(2 * n), out);
    out += 4;
    // constData(), not utf16(): that one copies a text made from a literal.
    qToBigEndian<quint16>(text.constData(), n, out);
}

namespace {
// The text a QVariant of type QString holds, without a copy of it.
const QString &heldText(const QVariant &value)
{
    return *static_cast<const QString *>(value.constData());
}

// Whether setting `b` over `a` changes nothing: the same type and an equal
// value. (QVariant's own == finds the number 1 equal to the text "1"; the
// map would then keep the number while the file gets the text.)
bool sameValue(const QVariant &a, const QVariant &b)
{
    const int type = a.typeId();
    if (type != b.typeId())
        return false;
    if (type == QMetaType::QString)
        return heldText(a) == heldText(b);
    return a == b;
}

// A buffer that once held a very long value is let go of, not kept for the
// rest of the run.
constexpr qsizetype kKeptBufferBytes = 64 * 1024;
void trimBuffer(QByteArray &bytes)
{
    if (bytes.capacity() > kKeptBufferBytes)
        bytes = QByteArray();
}
}  // namespace

void KeyValueStore::encodeInto(const QVariant &value, QByteArray &bytes)
{
    if (value.typeId() == QMetaType::QString) {
        encodeText(heldText(value), bytes);
        return;
    }
    bytes.resize(1);
    bytes[0] = kFormatTag;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(kStreamVersion);
    out << value;
}

QByteArray KeyValueStore::encode(const QVariant &value)
{
    QByteArray bytes;
    encodeInto(value, bytes);
    return bytes;
}

// The UTF-8 of a key, into a buffer kept from save to save.
static void keyInto(const QString &key, QByteArray &bytes)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bytes.resize(toUtf8.requiredSpace(key.size()));
    bytes.resize(toUtf8.appendToBuffer(bytes.data(), key) - bytes.constData());
}

namespace {
// Reads one QVariant as QDataStream wrote it, walking lists and records
// itself so that their nesting is bounded; every other type is read by Qt.
// Element counts are not trusted for reserving memory.
bool readValue(QDataStream &in, QVariant &out, int depth)
{
    if (depth > KeyValueStore::kMaxDepth)
        return false;
    QIODevice *device = in.device();
    const qint64 start = device->pos();
    quint32 typeId = 0;
    qint8 isNull = 0;
    in >> typeId >> isNull;
    if (in.status() != QDataStream::Ok)
        return false;
    const auto count = [&in](quint32 &n) {
        in >> n;
        // Every element takes at least one byte.
        return in.status() == QDataStream::Ok && n <= quint64(in.device()->bytesAvailable());
    };
    quint32 n = 0;
    switch (typeId) {
    case QMetaType::QVariantList: {
        if (!count(n))
            return false;
        QVariantList list;
        for (quint32 i = 0; i < n; ++i) {
            QVariant item;
            if (!readValue(in, item, depth + 1))
                return false;
            list.append(std::move(item));
        }
        out = std::move(list);
        return true;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        if (!count(n))
            return false;
        QVariantMap map;
        QVariantHash hash;
        for (quint32 i = 0; i < n; ++i) {
            QString key;
            QVariant item;
            in >> key;
            if (in.status() != QDataStream::Ok || !readValue(in, item, depth + 1))
                return false;
            if (typeId == QMetaType::QVariantMap)
                map.insert(key, std::move(item));
            else
                hash.insert(key, std::move(item));
        }
        out = typeId == QMetaType::QVariantMap ? QVariant(std::move(map)) : QVariant(std::move(hash));
        return true;
    }
    case QMetaType::QStringList: {
        if (!count(n))
            return false;
        QStringList list;
        for (quint32 i = 0; i < n; ++i) {
            QString s;
            in >> s;
            if (in.status() != QDataStream::Ok)
                return false;
            list.append(std::move(s));
        }
        out = std::move(list);
        return true;
    }
    case QMetaType::QVariantPair:
        return false;  // never written by the app; it would nest without a bound
    default:
        // A type without nested values: let Qt read it from its start.
        if (!device->seek(start))
            return false;
        in >> out;
        return in.status() == QDataStream::Ok;
    }
}
}  // namespace

QVariant KeyValueStore::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.at(0) != kFormatTag)
        return {};
    QByteArray body = bytes.mid(1);
    QDataStream in(&body, QIODevice::ReadOnly);
    in.setVersion(kStreamVersion);
    QVariant value;
    if (!readValue(in, value, 0) || in.status() != QDataStream::Ok || !in.atEnd() || !value.isValid())
        return {};
    return value;
}

KeyValueStore::KeyValueStore(const QString &path) : KeyValueStore(path, Options{}) {}

KeyValueStore::KeyValueStore(const QString &path, Options options) : m_path(path), m_options(std::move(options))
{
    QString reason;
    Outcome outcome = openFile(m_options.waitMs, &reason);
    if (outcome == Outcome::Damaged || outcome == Outcome::Foreign) {
        // Not a usable store: keep it beside, unchanged, and start afresh.
        closeDb();
        moveAside();
        if (!m_recoveredFrom.isEmpty()) {
            releaseLock();  // the lock of the file kept aside
            outcome = openFile(m_options.waitMs, &reason);
        } else {
            reason = QStringLiteral("the unusable store file could not be moved aside");
        }
    }
    if (outcome == Outcome::Ok) {
        readJournal();
        if (hasPending())
            save();
        return;
    }
    // The file stays exactly as it is; this run starts on what can be read
    // from it and keeps every change in memory until the file works again.
    closeDb();
    m_otherOwner = outcome == Outcome::OtherOwner;
    if (outcome == Outcome::Failed) {
        loadReadOnly();
        readJournal();
    }
    setFailure(reason.isEmpty() ? QStringLiteral("the store file cannot be used") : reason);
}

KeyValueStore::~KeyValueStore()
{
    if (m_retryTimer >= 0 && m_options.timers)
        m_options.timers->cancel(m_retryTimer);
    m_retryTimer = -1;
    m_options.timers = nullptr;
    save();
    if (hasPending())
        keepUnsaved();
    closeDb();
    releaseLock();
}

int KeyValueStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

QString KeyValueStore::describe(int rc) const
{
    QString text = QString::fromUtf8(sqlite3_errstr(rc));
    if (m_db && sqlite3_errcode(m_db) == rc)
        text = QString::fromUtf8(sqlite3_errmsg(m_db));
    return text + QStringLiteral(" (SQLite code %1)").arg(rc);
}

namespace {
// Only what SQLite itself calls damage makes a file damaged; busy, locked,
// read-only, full and I/O errors are conditions that pass.
bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// Creates the missing folders of `dir`, each for the user alone (0700,
// whatever the umask). Folders that exist are left as they are.
bool makePrivateFolders(const QString &dir)
{
    struct stat st {};
    if (::stat(nativePath(dir).constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const QString parent = QFileInfo(dir).path();
    if (parent != dir && !makePrivateFolders(parent))
        return false;
    if (::mkdir(nativePath(dir).constData(), 0700) != 0)
        return errno == EEXIST && ::stat(nativePath(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    ::chmod(nativePath(dir).constData(), 0700);
    return true;
}

// A side file of the store that an earlier version left readable by others.
void makePrivate(const QString &path)
{
    struct stat st {};
    if (::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077))
        ::chmod(nativePath(path).constData(), st.st_mode & 0700);
}
}  // namespace

// The lock is the store file's own: an exclusive flock() on it, held for the
// life of this store, so that every path to the same file (a link, another
// name, a hard link) meets the same lock, no lock file has to be written
// (a full disk or a read-only folder still lock), and nothing is left
// behind that could block a later start: the lock ends with the process.
// (SQLite's own locks are fcntl() locks, which flock() does not touch.)
KeyValueStore::Outcome KeyValueStore::lockFile(int waitMs, QString *reason)
{
    const QByteArray file = nativePath(m_path);
    if (m_lockFd < 0) {
        int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        int error = errno;
        if (fd < 0 && (error == EACCES || error == EROFS)) {
            // A read-only file still takes the lock; a missing one in a
            // read-only folder cannot be made.
            fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno != ENOENT)
                error = errno;
        }
        if (fd < 0) {
            if (error == ELOOP) {
                *reason = QStringLiteral("the store path %1 is a symbolic link; it is not followed").arg(m_path);
                return Outcome::Refused;
            }
            if (error == EACCES || error == EROFS)
                *reason = QStringLiteral("cannot create the store file: the folder %1 is read-only")
                              .arg(QFileInfo(m_path).absolutePath());
            else
                *reason = QStringLiteral("cannot open the store file: %1").arg(QString::fromLocal8Bit(strerror(error)));
            return Outcome::Failed;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            ::close(fd);
            *reason = QStringLiteral("the store file %1 belongs to another user; it is not used").arg(m_path);
            return Outcome::Refused;
        }
        if (st.st_mode & 077)
            ::fchmod(fd, st.st_mode & 0700);  // made private, also when an earlier version left it open
        m_lockFd = fd;
    }
    QDeadlineTimer deadline(qMax(0, waitMs));
    for (;;) {
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Ok;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            *reason = QStringLiteral("cannot lock the store file: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return Outcome::Failed;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(5);
    }
    // Another process's store holds it; this one lets go of the file.
    releaseLock();
    *reason = QStringLiteral("another process is using this store");
    return Outcome::OtherOwner;
}

void KeyValueStore::releaseLock()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

// Whether the tables kv and nav, where they exist, have this store's layout
// (a text key as the primary key and a value); another program's tables of
// these names make the file that program's.
bool KeyValueStore::layoutIsOurs(bool *ours)
{
    *ours = true;
    for (const char *sql : {"PRAGMA table_info(kv)", "PRAGMA table_info(nav)"}) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        QByteArrayList columns;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
            const bool primary = sqlite3_column_int(stmt, 5) != 0;
            columns << name + (primary ? "*" : "");
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return false;
        if (!columns.isEmpty() && columns != QByteArrayList{"key*", "value"})
            *ours = false;
    }
    return true;
}

// Opens the store file in steps, each ending the open with its outcome
// when it fails: the path is checked, the file locked, SQLite opened on it,
// its contents checked before anything is written, the connection set up
// for writing and finally the file's values taken in.
KeyValueStore::Outcome KeyValueStore::openFile(int waitMs, QString *reason)
{
    if (const Outcome outcome = checkPath(reason); outcome != Outcome::Ok)
        return outcome;
    if (const Outcome outcome = claimFile(waitMs, reason); outcome != Outcome::Ok)
        return outcome;
    if (const Outcome outcome = openConnection(waitMs, reason); outcome != Outcome::Ok)
        return outcome;
    if (const Outcome outcome = checkContents(reason); outcome != Outcome::Ok)
        return outcome;
    if (const Outcome outcome = prepareForWriting(reason); outcome != Outcome::Ok)
        return outcome;
    return takeInContents(reason);
}

KeyValueStore::Outcome KeyValueStore::sqliteFailure(int rc, const char *what, QString *reason) const
{
    *reason = QStringLiteral("%1: %2").arg(QLatin1String(what), describe(rc));
    return isDamage(rc) ? Outcome::Damaged : Outcome::Failed;
}

// Nothing at the path is followed or used unless it is this user's own
// regular file: SQLite would write into side files that are there already,
// and one that is a link, or someone else's, would take this user's data
// elsewhere.
KeyValueStore::Outcome KeyValueStore::checkPath(QString *reason) const
{
    if (m_path.isEmpty()) {
        *reason = QStringLiteral("no store file was given");
        return Outcome::Failed;
    }
    const QByteArray file = nativePath(m_path);
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            *reason = QStringLiteral("the store path %1 is a symbolic link; it is not followed").arg(m_path);
            return Outcome::Refused;
        }
        if (S_ISDIR(st.st_mode)) {
            *reason = QStringLiteral("%1 is a folder, not a store file").arg(m_path);
            return Outcome::Failed;
        }
        if (st.st_uid != ::geteuid()) {
            *reason = QStringLiteral("the store file %1 belongs to another user; it is not used").arg(m_path);
            return Outcome::Refused;
        }
    }
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (::lstat(nativePath(side).constData(), &st) == 0 &&
            (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
            *reason = QStringLiteral("the side file %1 is a link or belongs to another user; the store is not used")
                          .arg(side);
            return Outcome::Refused;
        }
    }
    return Outcome::Ok;
}

// Makes the store's folders, takes the lock (when this store is the
// exclusive one) and checks that the file and its folder can be written.
KeyValueStore::Outcome KeyValueStore::claimFile(int waitMs, QString *reason)
{
    const QByteArray file = nativePath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makePrivateFolders(folder)) {
        *reason = QStringLiteral("cannot create the folder %1").arg(folder);
        return Outcome::Failed;
    }
    if (m_options.exclusive) {
        const Outcome locked = lockFile(waitMs, reason);
        if (locked != Outcome::Ok)
            return locked;  // another owner, a refused file: not even opened
        for (const char *suffix : {"-wal", "-shm"})
            makePrivate(m_path + QLatin1String(suffix));
    }
    // The log and its index live beside the file: without a writable folder
    // nothing can be written (and reading would leave side files behind).
    if (::access(nativePath(folder).constData(), W_OK) != 0) {
        *reason = QStringLiteral("the folder %1 is read-only").arg(folder);
        return Outcome::Failed;
    }
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0) {
        // Not even opened: reading it would leave side files that keep it
        // read-only after its own permission is given back.
        *reason = QStringLiteral("the store file is read-only");
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

KeyValueStore::Outcome KeyValueStore::openConnection(int waitMs, QString *reason)
{
    const int rc = sqlite3_open_v2(nativePath(m_path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(rc, "cannot open the store file", reason);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, waitMs);
    return Outcome::Ok;
}

// Looks before writing anything: the header, the schema and a quick check
// of every page. A file that fails here is damaged; one that is merely
// busy or unreadable right now is not.
KeyValueStore::Outcome KeyValueStore::checkContents(QString *reason)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(rc, "cannot read the store file", reason);
    bool foreign = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        const QByteArray type(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        if (type != "table" || (name != "kv" && name != "nav"))
            foreign = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return sqliteFailure(rc, "cannot read the store file", reason);
    bool ours = true;
    if (!foreign && !layoutIsOurs(&ours))
        return sqliteFailure(sqlite3_errcode(m_db), "cannot read the store file", reason);
    foreign = foreign || !ours;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(rc, "cannot check the store file", reason);
    rc = sqlite3_step(stmt);
    const bool checkedOk = rc == SQLITE_ROW &&
                           QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return sqliteFailure(rc, "cannot check the store file", reason);
    if (!checkedOk) {
        *reason = QStringLiteral("the store file is damaged (quick_check failed)");
        return Outcome::Damaged;
    }
    if (foreign) {
        *reason = QStringLiteral("the file is a database of another program");
        return Outcome::Foreign;
    }
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        *reason = QStringLiteral("the store file is read-only");
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

// WAL with synchronous=NORMAL: a committed transaction is in the WAL file
// before save() returns, so it survives the process being killed; the
// database stays consistent on power loss. Then the tables and the
// statements every save runs.
KeyValueStore::Outcome KeyValueStore::prepareForWriting(QString *reason)
{
    int rc = fault(Step::Open);
    if (rc != SQLITE_OK)
        return sqliteFailure(rc, "cannot prepare the store file", reason);
    sqlite3_stmt *stmt = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(rc, "cannot prepare the store file", reason);
    rc = sqlite3_step(stmt);
    const bool wal = rc == SQLITE_ROW &&
                     QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) == "wal";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return sqliteFailure(rc, "cannot prepare the store file", reason);
    if (!wal) {
        *reason = QStringLiteral("cannot keep a write-ahead log beside the store file (is the folder read-only?)");
        return Outcome::Failed;
    }
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value BLOB NOT NULL) "
                   "WITHOUT ROWID")) != SQLITE_OK ||
        (rc = exec("CREATE TABLE IF NOT EXISTS nav (key TEXT PRIMARY KEY, value BLOB NOT NULL) "
                   "WITHOUT ROWID")) != SQLITE_OK)
        return sqliteFailure(rc, "cannot prepare the store file", reason);
    const char *upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    const char *upsertNav = "INSERT INTO nav(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if ((rc = sqlite3_prepare_v2(m_db, upsert, -1, &m_upsertKv, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(m_db, upsertNav, -1, &m_upsertNav, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(m_db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr)) != SQLITE_OK)
        return sqliteFailure(rc, "cannot prepare the store file", reason);
    return Outcome::Ok;
}

// Reads every value and merges it with what this run changed while the
// file could not be used; everything else comes from the file. From here
// on saves wait no longer than a frame and checkpoints run elsewhere.
KeyValueStore::Outcome KeyValueStore::takeInContents(QString *reason)
{
    QHash<QString, QVariant> values, nav;
    if (const int rc = loadAll(values, nav); rc != SQLITE_DONE)
        return sqliteFailure(rc, "cannot read the store file", reason);
    takeInFile(values, nav);
    // A save waits no longer than a frame; retries wait out longer locks.
    sqlite3_busy_timeout(m_db, qMin(m_options.waitMs, kSaveWaitMs));
    // No commit runs a checkpoint itself (that would make its save wait for
    // the copy and the fsync): the hook replaces SQLite's automatic
    // checkpoints and hands them to a connection on a thread of its own.
    m_checkpointer = std::make_unique<WalCheckpointer>(m_path);
    sqlite3_wal_hook(m_db, &KeyValueStore::walCommitted, this);
    return Outcome::Ok;
}

int KeyValueStore::backgroundCheckpoints() const { return m_checkpointer ? m_checkpointer->completed() : 0; }

int KeyValueStore::walCommitted(void *self, sqlite3 *, const char *, int pages)
{
    auto *store = static_cast<KeyValueStore *>(self);
    if (store->m_checkpointer)
        store->m_checkpointer->logCommitted(pages);
    return SQLITE_OK;
}

int KeyValueStore::loadAll(QHash<QString, QVariant> &values, QHash<QString, QVariant> &nav)
{
    auto loadTable = [this](const char *sql, QHash<QString, QVariant> &into) {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            return rc;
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
        return rc;
    };
    const int rc = loadTable("SELECT key, value FROM kv", values);
    return rc == SQLITE_DONE ? loadTable("SELECT key, value FROM nav", nav) : rc;
}

// After a failed start: shows what the file holds, if it can be read at all,
// without writing to it: first as a reader beside other connections (which
// sees their latest commits); when a lock keeps even readers out, or nothing
// may be written beside the file (not even SQLite's side files), as an
// immutable file, which reads what the file itself holds.
void KeyValueStore::loadReadOnly()
{
    const QByteArray file = nativePath(m_path);
    struct stat st {};
    if (m_path.isEmpty() || ::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return;
    const QFileInfo info(m_path);
    const bool sideFiles = ::access(file.constData(), W_OK) == 0 &&
                           ::access(nativePath(info.absolutePath()).constData(), W_OK) == 0;
    const QByteArray uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded();
    for (const char *query : {"?mode=ro", "?immutable=1"}) {
        if (!sideFiles && query[1] == 'm')
            continue;
        if (sqlite3_open_v2((uri + query).constData(), &m_db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
            QHash<QString, QVariant> values, nav;
            if (loadAll(values, nav) == SQLITE_DONE) {
                takeInFile(values, nav);
                m_changedByFile.clear();
                closeDb();
                return;
            }
        }
        closeDb();
    }
}

namespace {
// What identifies an item of a stored list across two versions of the list:
// a header record or row by its ViewID (and Zeile), anything else by its
// bytes.
QByteArray itemIdentity(const QVariant &item)
{
    if (item.typeId() == QMetaType::QVariantMap) {
        const QVariantMap &map = *static_cast<const QVariantMap *>(item.constData());
        const auto id = map.constFind(fields::ViewID);
        if (id != map.cend())
            return "V" + id->toString().toUtf8() + '\x1f' + map.value(fields::Zeile).toString().toUtf8();
    }
    return "E" + KeyValueStore::encode(item);
}

QSet<QByteArray> identities(const QVariantList &list)
{
    QSet<QByteArray> ids;
    for (const QVariant &item : list)
        ids.insert(itemIdentity(item));
    return ids;
}

// This run's value of a key (`ours`) merged with what the file holds now
// (`theirs`), `base` being what the file held when this run last read or
// wrote the key. A list keeps what the file holds, without the items this
// run removed, and with the items this run added (in this run's order); any
// other value is this run's where this run changed it, else the file's.
QVariant mergeValue(const QVariant &base, const QVariant &ours, const QVariant &theirs)
{
    if (!theirs.isValid())
        return ours;
    if (ours.typeId() == QMetaType::QVariantList && theirs.typeId() == QMetaType::QVariantList) {
        const QVariantList oursList = ours.toList();
        const QSet<QByteArray> baseIds =
            base.typeId() == QMetaType::QVariantList ? identities(base.toList()) : QSet<QByteArray>();
        const QSet<QByteArray> ourIds = identities(oursList);
        QVariantList result;
        QSet<QByteArray> resultIds;
        for (const QVariant &item : theirs.toList()) {
            QByteArray id = itemIdentity(item);
            if (baseIds.contains(id) && !ourIds.contains(id))
                continue;  // removed in this run
            result.append(item);
            resultIds.insert(std::move(id));
        }
        for (const QVariant &item : oursList) {
            QByteArray id = itemIdentity(item);
            if (baseIds.contains(id) || resultIds.contains(id))
                continue;  // not added in this run, or there already
            result.append(item);
            resultIds.insert(std::move(id));
        }
        return result;
    }
    if (base.isValid() && sameValue(base, ours))
        return theirs;  // not changed in this run
    return ours;
}

constexpr int kFirstRetryMs = 250;
constexpr int kLastRetryMs = 4000;
// A journal larger than this is not this app's.
constexpr qint64 kMaxJournalBytes = qint64(256) << 20;
const QByteArray kJournalTag = QByteArrayLiteral("blinkwerk-pending-1");
}  // namespace

void KeyValueStore::takeInFile(const QHash<QString, QVariant> &values, const QHash<QString, QVariant> &nav)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString &key = it.key();
        auto mine = m_values.find(key);
        QVariant next = it.value();
        if (mine != m_values.end() && m_pending.contains(key))
            next = mergeValue(m_base.value(key), *mine, it.value());
        if (mine == m_values.end()) {
            m_values.insert(key, next);
            m_changedByFile.append(key);
        } else if (!sameValue(*mine, next)) {
            *mine = next;
            m_changedByFile.append(key);
        }
        m_base.insert(key, it.value());
    }
    // The navigation state is this run's where it set it.
    for (auto it = nav.cbegin(); it != nav.cend(); ++it)
        if (!m_navPending.contains(it.key()))
            m_nav.insert(it.key(), it.value());
}

void KeyValueStore::announceFileChanges()
{
    const QStringList keys = std::exchange(m_changedByFile, QStringList());
    for (const QString &key : keys)
        emit m_notifier.valueChanged(key);
}

bool KeyValueStore::keepUnsaved()
{
    if (!hasPending())
        return true;
    if (!m_options.exclusive || m_otherOwner || m_path.isEmpty())
        return false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << kJournalTag << quint32(m_pending.size());
        for (const QString &key : std::as_const(m_pending)) {
            const QVariant base = m_base.value(key);
            out << key << encode(m_values.value(key)) << (base.isValid() ? encode(base) : QByteArray());
        }
        out << quint32(m_navPending.size());
        for (const QString &key : std::as_const(m_navPending))
            out << key << encode(m_nav.value(key));
    }
    // Written beside, synced, then renamed over the journal: a crash leaves
    // the old journal or the new one, never a part of one.
    const QByteArray target = nativePath(journalPath());
    const QByteArray temp = target + ".new";
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    const int folder = ::open(nativePath(QFileInfo(m_path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    m_journalOnDisk = true;
    return true;
}

// The journal of an earlier run, when it is this user's: its changes are
// merged into what the file holds (or what could be read of it) and are
// pending until a save writes them.
void KeyValueStore::readJournal()
{
    if (!m_options.exclusive || m_path.isEmpty())
        return;
    const int fd = ::open(nativePath(journalPath()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= kMaxJournalBytes) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = file.readAll();
    }
    ::close(fd);
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    QByteArray tag;
    quint32 n = 0;
    in >> tag >> n;
    if (in.status() != QDataStream::Ok || tag != kJournalTag)
        return;  // not a journal of this app: left as it is
    m_journalOnDisk = true;
    for (quint32 i = 0; i < n; ++i) {
        QString key;
        QByteArray value, base;
        in >> key >> value >> base;
        if (in.status() != QDataStream::Ok)
            return;
        const QVariant ours = decode(value);
        if (!ours.isValid() || !key.isValidUtf16())
            continue;
        const QVariant before = decode(base);
        const QVariant theirs = m_values.value(key);
        m_values.insert(key, mergeValue(before, ours, theirs));
        if (!theirs.isValid() && before.isValid())
            m_base.insert(key, before);
        m_pending.insert(key);
    }
    in >> n;
    for (quint32 i = 0; in.status() == QDataStream::Ok && i < n; ++i) {
        QString key;
        QByteArray value;
        in >> key >> value;
        const QVariant v = decode(value);
        if (in.status() == QDataStream::Ok && v.isValid() && key.isValidUtf16()) {
            m_nav.insert(key, v);
            m_navPending.insert(key);
        }
    }
}

void KeyValueStore::dropJournal()
{
    if (!m_journalOnDisk)
        return;
    ::unlink(nativePath(journalPath()).constData());
    m_journalOnDisk = false;
}

void KeyValueStore::scheduleRetry()
{
    if (!m_options.timers || m_retryTimer >= 0 || m_otherOwner)
        return;
    m_retryDelayMs = m_retryDelayMs ? qMin(2 * m_retryDelayMs, kLastRetryMs) : kFirstRetryMs;
    m_retryTimer = m_options.timers->startOneShot(m_retryDelayMs, [this] {
        m_retryTimer = -1;
        save();
    });
}

bool KeyValueStore::reconnect()
{
    closeDb();
    QString reason;
    // A retry waits only briefly: it runs on the way of a user action.
    const Outcome outcome = openFile(qMin(m_options.waitMs, kSaveWaitMs), &reason);
    if (outcome == Outcome::Ok) {
        m_otherOwner = false;
        return true;
    }
    closeDb();
    m_otherOwner = outcome == Outcome::OtherOwner;
    if (outcome == Outcome::Damaged || outcome == Outcome::Foreign)
        reason += QStringLiteral("; it is left as it is until the next start");
    setFailure(reason);
    return false;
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

void KeyValueStore::moveAside()
{
    if (!QFileInfo(m_path).isFile())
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

void KeyValueStore::setFailure(const QString &reason)
{
    if (!reason.isEmpty()) {
        scheduleRetry();
    } else {
        if (m_retryTimer >= 0 && m_options.timers)
            m_options.timers->cancel(m_retryTimer);
        m_retryTimer = -1;
        m_retryDelayMs = 0;
    }
    if (reason == m_failure)
        return;
    m_failure = reason;
    if (m_listener)
        m_listener();
}

int KeyValueStore::assign(const QString &key, const QVariant &value)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        // SQLite keeps text as UTF-8, which cannot hold an unpaired
        // surrogate: two such keys would meet on disk. (A key in the map has
        // passed this check.)
        if (!key.isValidUtf16())
            return -1;
        m_values.emplace(key, value);
        return 1;
    }
    if (sameValue(*it, value))
        return 0;
    *it = value;
    return 1;
}

void KeyValueStore::set(const QString &key, const QVariant &value)
{
    const int changed = assign(key, value);
    if (changed < 0)
        return;
    m_pending.insert(key);
    if (changed)
        emit m_notifier.valueChanged(key);
}

bool KeyValueStore::setAndSave(const QString &key, const QVariant &value)
{
    const int changed = assign(key, value);
    if (changed < 0)
        return false;
    const bool written = writeAloneFast(key, value);
    if (!written)
        m_pending.insert(key);
    if (changed)
        emit m_notifier.valueChanged(key);
    // What receivers of the change set meanwhile goes with this save.
    if (written && !hasPending())
        return true;
    return save();
}

// The usual case of a set-and-save: the file in use, nothing else pending,
// no batch open. This one value goes in its own transaction without the
// pending set. Anything else, or any failure here, takes the full path of
// save(), which retries and reports.
bool KeyValueStore::writeAloneFast(const QString &key, const QVariant &value)
{
    if (!m_db || m_otherOwner || m_batchDepth > 0 || hasPending() || !m_failure.isEmpty() || m_options.fault)
        return false;
    int rc = sqlite3_step(m_begin);
    sqlite3_reset(m_begin);
    if (rc != SQLITE_DONE)
        return false;
    rc = upsert(m_upsertKv, key, value);
    if (rc == SQLITE_DONE) {
        rc = sqlite3_step(m_commit);
        sqlite3_reset(m_commit);
        if (rc == SQLITE_DONE) {
            ++m_commits;
            m_base.insert(key, value);
            return true;
        }
    }
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    return false;
}

int KeyValueStore::upsert(sqlite3_stmt *stmt, const QString &key, const QVariant &value)
{
    keyInto(key, m_keyBytes);
    encodeInto(value, m_valueBytes);
    // Bound without a copy: the buffers stay as they are until the
    // statement has run. (Every run binds both anew, so the statement never
    // reads them later.)
    sqlite3_bind_text(stmt, 1, m_keyBytes.constData(), int(m_keyBytes.size()), SQLITE_STATIC);
    sqlite3_bind_blob(stmt, 2, m_valueBytes.constData(), int(m_valueBytes.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    trimBuffer(m_valueBytes);
    return rc;
}

void KeyValueStore::setNavigation(const QString &key, const QVariant &value)
{
    if (!key.isValidUtf16())
        return;
    m_nav.insert(key, value);
    m_navPending.insert(key);
}

bool KeyValueStore::save()
{
    // Inside a batch the batch's end saves.
    if (m_batchDepth > 0)
        return true;
    // A store that found another process in charge never writes: what it
    // holds may be older than what that process has saved since.
    if (m_otherOwner)
        return !hasPending();
    if (!m_db && !reconnect()) {
        announceFileChanges();
        return !hasPending();
    }
    if (!hasPending()) {
        dropJournal();
        setFailure(QString());
        announceFileChanges();
        return true;
    }
    auto writeAll = [this](sqlite3_stmt *stmt, const QSet<QString> &keys,
                           const QHash<QString, QVariant> &values) {
        for (const QString &key : keys) {
            const auto it = values.constFind(key);
            const int rc = upsert(stmt, key, it == values.cend() ? QVariant() : *it);
            if (rc != SQLITE_DONE)
                return rc;
        }
        return int(SQLITE_OK);
    };
    int rc = sqlite3_step(m_begin);
    sqlite3_reset(m_begin);
    if (rc != SQLITE_DONE) {
        setFailure(QStringLiteral("cannot write the store file: %1").arg(describe(rc)));
        announceFileChanges();
        return false;
    }
    if ((rc = fault(Step::Save)) == SQLITE_OK && (rc = writeAll(m_upsertKv, m_pending, m_values)) == SQLITE_OK &&
        (rc = writeAll(m_upsertNav, m_navPending, m_nav)) == SQLITE_OK) {
        rc = sqlite3_step(m_commit);
        sqlite3_reset(m_commit);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc != SQLITE_OK) {
        const QString text = describe(rc);
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
        // Retried with the next saves and on the timer.
        setFailure(QStringLiteral("cannot write the store file: %1").arg(text));
        announceFileChanges();
        return false;
    }
    for (const QString &key : std::as_const(m_pending))
        m_base.insert(key, m_values.value(key));
    m_pending.clear();
    m_navPending.clear();
    ++m_commits;
    dropJournal();
    setFailure(QString());
    announceFileChanges();
    return true;
}

}  // namespace blinkwerk
