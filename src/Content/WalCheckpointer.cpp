#include "WalCheckpointer.h"

#include <sqlite3.h>

namespace blinkwerk {

WalCheckpointer::WalCheckpointer(QString path) : m_path(std::move(path)), m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::request()
{
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::logCommitted(int pages)
{
    if (pages < m_requestedAtPages)
        m_requestedAtPages = 0;  // the log started again from its beginning
    if (pages - m_requestedAtPages >= kPages) {
        m_requestedAtPages = pages;
        request();
    }
}

int WalCheckpointer::completed() const
{
    std::lock_guard lock(m_mutex);
    return m_completed;
}

void WalCheckpointer::run()
{
    sqlite3 *db = nullptr;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_requested || m_stopping; });
            if (m_stopping)
                break;
            m_requested = false;
        }
        if (!db) {
            const QByteArray file = m_path.toUtf8();
            if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                db = nullptr;
                continue;  // the store's own connection goes on; the log just grows
            }
            sqlite3_busy_timeout(db, 2000);
            // The checkpoint syncs the database file as the store's own
            // automatic checkpoints would.
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        int logPages = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) == SQLITE_OK) {
            std::lock_guard lock(m_mutex);
            ++m_completed;
        }
    }
    sqlite3_close(db);
}

}  // namespace blinkwerk
