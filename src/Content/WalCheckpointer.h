#pragma once
// Copies the store's write-ahead log back into the database file on a
// connection and thread of its own, so that no save on the GUI thread waits
// for it.
//
// SQLite in WAL mode appends every commit to the log; a checkpoint copies
// the log into the database and syncs it. By default the commit that makes
// the log reach 1000 pages runs the checkpoint itself, and that save waits
// for the copy and the fsync (5–20 ms). The store hands that job here
// instead: request() wakes the thread, which runs a passive checkpoint (it
// never blocks the writer, and writers never wait for it) with the same
// synchronous setting as the store, so what is durable stays the same.

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace blinkwerk {

class WalCheckpointer {
public:
    explicit WalCheckpointer(QString path);
    // Finishes a checkpoint that is running, then stops.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // Asks for a checkpoint; returns at once. Requests that come while one
    // is pending are one request.
    void request();
    // Called by the writing connection after each of its commits (SQLite's
    // WAL hook) with the log's length in pages: asks for a checkpoint each
    // time the log has grown by kPages since the last request. While saves
    // follow each other faster than a checkpoint takes, the log cannot start
    // again from its beginning and stays longer than kPages; asking at every
    // commit would then run one checkpoint, with its fsyncs, after the other
    // (and every save would meet the log's pages under writeback). Only the
    // writer's thread calls this.
    void logCommitted(int pages);
    // Checkpoints done so far (tests).
    int completed() const;

    // By how many pages the log grows between two requests (SQLite's own
    // default length for its automatic checkpoints).
    static constexpr int kPages = 1000;

private:
    void run();

    const QString m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stopping = false;
    int m_completed = 0;
    // The log's length at the last request; the writer's thread only.
    int m_requestedAtPages = 0;
    std::thread m_thread;
};

}  // namespace blinkwerk
