// The store against raw SQLite with the same durability settings
// (WAL, synchronous=NORMAL): one upsert per transaction.

#include "Content/KeyValueStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "Comparisons.h"

using blinkwerk::KeyValueStore;

namespace {

struct RawDb {
    sqlite3 *db = nullptr;
    sqlite3_stmt *upsert = nullptr;
    explicit RawDb(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
    }
    ~RawDb()
    {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void put(const QByteArray &key, const QByteArray &value)
    {
        sqlite3_bind_text(upsert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(upsert, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
};

const QString kKey = QStringLiteral("Kaffeemaschine entkalken910");
const QString kText = QStringLiteral("Zitronensäure statt Essig nehmen – schont die Dichtungen.");

void Store_SetAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    for (auto _ : state)
        store.setAndSave(kKey, kText);
}

void RawSqlite_UpsertTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath("raw.sqlite"));
    const QByteArray key = kKey.toUtf8(), value = kText.toUtf8();
    for (auto _ : state) {
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        raw.put(key, value);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void Store_Set(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    for (auto _ : state)
        store.set(kKey, kText);
}

void Store_Read(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    for (int i = 0; i < 2000; ++i)
        store.set(kKey + QString::number(i), kText);
    store.setAndSave(kKey, kText);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read(kKey));
}

void RawSqlite_Read(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath("raw.sqlite"));
    const QByteArray key = kKey.toUtf8();
    raw.put(key, kText.toUtf8());
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(raw.db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(select);
        benchmark::DoNotOptimize(sqlite3_column_blob(select, 0));
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
}

void Store_SaveAfter100Sets(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            store.set(kKey + QString::number(i), kText);
        store.save();
    }
}

void RawSqlite_100UpsertsOneTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath("raw.sqlite"));
    const QByteArray value = kText.toUtf8();
    for (auto _ : state) {
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i)
            raw.put((kKey + QString::number(i)).toUtf8(), value);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

}  // namespace

BENCHMARK(Store_SetAndSave);
BENCHMARK(RawSqlite_UpsertTransaction);
BENCHMARK(Store_Set);
BENCHMARK(Store_Read);
BENCHMARK(RawSqlite_Read);
BENCHMARK(Store_SaveAfter100Sets);
BENCHMARK(RawSqlite_100UpsertsOneTransaction);

static bench::Register r1(bench::Comparison{"Store_SetAndSave", "RawSqlite_UpsertTransaction", "goal: at most 1.5x"});
static bench::Register r2(bench::Comparison{"Store_Read", "RawSqlite_Read", "goal: read under 1 us"});
static bench::Register r3(bench::Comparison{"Store_SaveAfter100Sets", "RawSqlite_100UpsertsOneTransaction", "one transaction each"});
static bench::Register r4(bench::Goal{"Store_Read", 1000});
