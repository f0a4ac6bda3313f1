// The store against raw SQLite doing the same work in the least it takes:
// the same durability settings (WAL, synchronous=NORMAL), the same table,
// every statement prepared once (upsert, BEGIN IMMEDIATE, COMMIT), and the
// same bytes on disk (the store's own encoding of the value, made once).

#include "Content/KeyValueStore.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "Comparisons.h"

using blinkwerk::KeyValueStore;

namespace {

struct RawDb {
    sqlite3 *db = nullptr;
    sqlite3_stmt *upsert = nullptr;
    sqlite3_stmt *begin = nullptr;
    sqlite3_stmt *commit = nullptr;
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
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~RawDb()
    {
        for (sqlite3_stmt *stmt : {upsert, begin, commit})
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    static void run(sqlite3_stmt *stmt)
    {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    void beginTransaction() { run(begin); }
    void commitTransaction() { run(commit); }
    void put(const QByteArray &key, const QByteArray &value)
    {
        sqlite3_bind_text(upsert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(upsert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        run(upsert);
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
    const QByteArray key = kKey.toUtf8(), value = KeyValueStore::encode(kText);
    for (auto _ : state) {
        raw.beginTransaction();
        raw.put(key, value);
        raw.commitTransaction();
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
    raw.put(key, KeyValueStore::encode(kText));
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
    const QByteArray value = KeyValueStore::encode(kText);
    QList<QByteArray> keys;
    for (int i = 0; i < 100; ++i)
        keys.append((kKey + QString::number(i)).toUtf8());
    for (auto _ : state) {
        raw.beginTransaction();
        for (const QByteArray &key : keys)
            raw.put(key, value);
        raw.commitTransaction();
    }
}

// Every single save of a long session, one after another: the store grows
// its write-ahead log until it is copied back into the database (a
// checkpoint, with an fsync). The time is the worst save of the iteration;
// the counters give the worst of all and how many saves took over 2 ms.
void Store_SaveLatencyWorst(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    // A note as a user types it: each keystroke saves the whole text.
    QString note;
    double worstOfAll = 0;
    qint64 over2ms = 0, saves = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int i = 0; i < 2000; ++i) {
            note += QChar(u'a' + i % 26);
            if (note.size() > 400)
                note.clear();
            const auto t0 = std::chrono::steady_clock::now();
            store.setAndSave(kKey + QString::number(i % 50), note);
            const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ns);
            over2ms += ns > 2e6;
            ++saves;
        }
        state.SetIterationTime(worst / 1e9);
        worstOfAll = std::max(worstOfAll, worst);
    }
    state.counters["worst_ms"] = worstOfAll / 1e6;
    state.counters["saves_over_2ms"] = double(over2ms);
    state.counters["saves"] = double(saves);
}

}  // namespace

BENCHMARK(Store_SetAndSave);
BENCHMARK(Store_SaveLatencyWorst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RawSqlite_UpsertTransaction);
BENCHMARK(Store_Set);
BENCHMARK(Store_Read);
BENCHMARK(RawSqlite_Read);
BENCHMARK(Store_SaveAfter100Sets);
BENCHMARK(RawSqlite_100UpsertsOneTransaction);

static bench::Register r1(bench::Comparison{"Store_SetAndSave", "RawSqlite_UpsertTransaction",
                                             "one upsert in its own transaction", 1.2});
static bench::Register r2(bench::Comparison{"Store_Read", "RawSqlite_Read", "read from memory vs a prepared select"});
static bench::Register r3(bench::Comparison{"Store_SaveAfter100Sets", "RawSqlite_100UpsertsOneTransaction",
                                             "one transaction each"});
static bench::Register r4(bench::Goal{"Store_Read", 1000});
static bench::Register r5(bench::Goal{"Store_SaveLatencyWorst/iterations:10/manual_time", 2'000'000});
