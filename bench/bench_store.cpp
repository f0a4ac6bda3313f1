// The store against raw SQLite doing the same work in the least it takes:
// the same durability settings (WAL, synchronous=NORMAL), the same table,
// every statement prepared once (upsert, BEGIN IMMEDIATE, COMMIT), the
// same bytes on disk (the store's own encoding of the value, made once), and
// the log copied back on a thread of its own as the store does (SQLite's
// automatic checkpoint would put an fsync into every thousandth commit of
// the baseline and none into the store's).
// A set-and-save changes the value each time (two texts of one length in
// turn), as a user's edit does, so the store updates its map and tells its
// listener every time.

#include "Content/KeyValueStore.h"
#include "Content/WalCheckpointer.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "Comparisons.h"

using blinkwerk::KeyValueStore;
using blinkwerk::StoreNotifier;
using blinkwerk::WalCheckpointer;

namespace {

struct RawDb {
    sqlite3 *db = nullptr;
    sqlite3_stmt *upsert = nullptr;
    sqlite3_stmt *begin = nullptr;
    sqlite3_stmt *commit = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer;
    explicit RawDb(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        // As the store: a lock held for a moment (the checkpoint thread's)
        // is waited out, not a save dropped.
        sqlite3_busy_timeout(db, blinkwerk::KeyValueStore::kSaveWaitMs);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
        checkpointer = std::make_unique<WalCheckpointer>(path);
        sqlite3_wal_hook(db, &RawDb::walCommitted, checkpointer.get());
    }
    ~RawDb()
    {
        checkpointer.reset();
        for (sqlite3_stmt *stmt : {upsert, begin, commit})
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    static int walCommitted(void *checkpointer, sqlite3 *, const char *, int pages)
    {
        static_cast<WalCheckpointer *>(checkpointer)->logCommitted(pages);
        return SQLITE_OK;
    }
    // Steps that did not complete; a benchmark with any is reported failed.
    qint64 failures = 0;
    void run(sqlite3_stmt *stmt)
    {
        failures += sqlite3_step(stmt) != SQLITE_DONE;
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
// The next edit of it: the same length, so both sides write as many bytes.
const QString kText2 = QStringLiteral("Zitronensäure statt Essig nehmen – schont die Dichtungen!");
const std::array<QString, 2> kTexts{kText, kText2};

void Store_SetAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    unsigned i = 0;
    for (auto _ : state)
        store.setAndSave(kKey, kTexts[++i & 1]);
}

void RawSqlite_UpsertTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath("raw.sqlite"));
    const QByteArray key = kKey.toUtf8();
    const std::array<QByteArray, 2> values{KeyValueStore::encode(kText), KeyValueStore::encode(kText2)};
    unsigned i = 0;
    for (auto _ : state) {
        raw.beginTransaction();
        raw.put(key, values[++i & 1]);
        raw.commitTransaction();
    }
    if (raw.failures)
        state.SkipWithError("a raw SQLite step failed");
}

// The goal's measurement: the two benchmarks above run seconds apart, and
// on a shared machine their ratio then swings with whatever else runs. Here
// every iteration is one set-and-save of the store (with one listener, as
// in the app) and, right beside it, the same transaction on raw SQLite, in
// alternating order; the ratio of their sums is the repetition's ratio. The
// time of an iteration is the store's save alone.
void Store_SetAndSaveAgainstRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    RawDb raw(dir.filePath("raw.sqlite"));
    qint64 heard = 0;
    QObject::connect(&store.notifier(), &StoreNotifier::valueChanged, [&heard](const QString &) { ++heard; });
    const QByteArray key = kKey.toUtf8();
    const std::array<QByteArray, 2> values{KeyValueStore::encode(kText), KeyValueStore::encode(kText2)};
    // Half a checkpoint's worth of commits ahead: each log reaches its
    // checkpoints at other saves than the other, so that the two checkpoint
    // threads do not sync at the same moment, always just before the same
    // side's save.
    for (int n = 0; n < WalCheckpointer::kPages / 2; ++n) {
        raw.beginTransaction();
        raw.put(key, values[n & 1]);
        raw.commitTransaction();
    }
    using Clock = std::chrono::steady_clock;
    double storeNs = 0, rawNs = 0;
    unsigned i = 0;
    bool failed = false;
    for (auto _ : state) {
        const unsigned which = ++i & 1;
        const auto saveStore = [&] {
            const auto t0 = Clock::now();
            failed |= !store.setAndSave(kKey, kTexts[which]);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            storeNs += ns;
            return ns;
        };
        const auto saveRaw = [&] {
            const auto t0 = Clock::now();
            raw.beginTransaction();
            raw.put(key, values[which]);
            raw.commitTransaction();
            rawNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        };
        double ns;
        if (which) {
            ns = saveStore();
            saveRaw();
        } else {
            saveRaw();
            ns = saveStore();
        }
        state.SetIterationTime(ns / 1e9);
    }
    if (failed || raw.failures || heard != qint64(state.iterations()))
        state.SkipWithError("a save failed or a change went unheard");
    state.counters["raw_ns"] = benchmark::Counter(rawNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rawNs > 0 ? storeNs / rawNs : 0;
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
        sqlite3_bind_text(select, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_step(select);
        benchmark::DoNotOptimize(sqlite3_column_blob(select, 0));
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
}

// A hundred values set, then saved in one transaction: the keys made
// beforehand on both sides, every value changed each time.
void Store_SaveAfter100Sets(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.sqlite"));
    QStringList keys;
    for (int i = 0; i < 100; ++i)
        keys.append(kKey + QString::number(i));
    unsigned n = 0;
    for (auto _ : state) {
        const QString &text = kTexts[++n & 1];
        for (const QString &key : keys)
            store.set(key, text);
        if (!store.save()) {
            state.SkipWithError("a save failed");
            break;
        }
    }
}

void RawSqlite_100UpsertsOneTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath("raw.sqlite"));
    const std::array<QByteArray, 2> values{KeyValueStore::encode(kText), KeyValueStore::encode(kText2)};
    QList<QByteArray> keys;
    for (int i = 0; i < 100; ++i)
        keys.append((kKey + QString::number(i)).toUtf8());
    unsigned n = 0;
    for (auto _ : state) {
        const QByteArray &value = values[++n & 1];
        raw.beginTransaction();
        for (const QByteArray &key : keys)
            raw.put(key, value);
        raw.commitTransaction();
    }
    if (raw.failures)
        state.SkipWithError("a raw SQLite step failed");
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
BENCHMARK(Store_SetAndSaveAgainstRaw)->UseManualTime();
BENCHMARK(Store_SaveLatencyWorst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RawSqlite_UpsertTransaction);
BENCHMARK(Store_Set);
BENCHMARK(Store_Read);
BENCHMARK(RawSqlite_Read);
BENCHMARK(Store_SaveAfter100Sets);
BENCHMARK(RawSqlite_100UpsertsOneTransaction);

static bench::Register r1(bench::Comparison{"Store_SetAndSave", "RawSqlite_UpsertTransaction",
                                             "one upsert in its own transaction, run apart"});
static bench::Register r6(bench::Goal{"Store_SetAndSaveAgainstRaw/manual_time", 1.05, "ratio",
                                      "x raw SQLite, saves side by side"});
static bench::Register r2(bench::Comparison{"Store_Read", "RawSqlite_Read", "read from memory vs a prepared select"});
static bench::Register r3(bench::Comparison{"Store_SaveAfter100Sets", "RawSqlite_100UpsertsOneTransaction",
                                             "one transaction each"});
static bench::Register r4(bench::Goal{"Store_Read", 1000});
static bench::Register r5(bench::Goal{"Store_SaveLatencyWorst/iterations:10/manual_time", 2'000'000});
