#pragma once
// Shared by the store's fault tests: a seeded store, another program's lock
// on it, and a child process for conditions the test process cannot have
// (read-only files as root, a file-size limit).

#include "Content/KeyValueStore.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace blinkwerk::testing {

// A store with a few values, closed, its log folded into the main file.
inline void seed(const QString &path)
{
    {
        KeyValueStore store(path);
        store.set("Favoritende", QVariantList{QVariantMap{{"ViewID", "Abfluss"}}});
        store.set("Tipp910", QStringLiteral("Notiz"));
        store.setNavigation("tab1", QVariantList{QVariantMap{{"ViewID", "Startseite"}}});
        ASSERT_TRUE(store.save());
    }
    ASSERT_FALSE(QFile::exists(path + "-wal")) << "the last close folds the log into the file";
}

inline QStringList siblings(const QString &path)
{
    QDir dir = QFileInfo(path).dir();
    return dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

inline KeyValueStore::Options quick()
{
    KeyValueStore::Options o;
    o.waitMs = 200;
    return o;
}

// Runs `body` in a child process; with `unprivileged`, one that cannot
// override file permissions (a process running as root drops to "nobody"),
// so that read-only folders and files are read-only to it. `body` returns
// what went wrong, or "".
template <typename Body>
void inChild(Body body, bool unprivileged)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        std::string problem;
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            problem = "skip";  // e.g. a container whose root cannot become nobody
        else
            problem = body();
        if (::write(fds[1], problem.data(), problem.size()) < 0)
            std::_Exit(2);
        std::_Exit(problem.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string problem;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        problem.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (problem == "skip")
        GTEST_SKIP() << "running as root and cannot drop privileges: read-only files would not be read-only";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << problem;
}

template <typename Body>
void asUnprivileged(Body body)
{
    inChild(body, true);
}

#define CHILD_CHECK(cond)                                                   \
    do {                                                                    \
        if (!(cond))                                                        \
            return std::string("line ") + std::to_string(__LINE__) + ": " #cond; \
    } while (0)

// Another connection holding an exclusive lock on the store's file until
// it commits; nullptr when the lock could not be taken.
inline sqlite3 *lockExclusively(const QString &path)
{
    sqlite3 *other = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &other) == SQLITE_OK
        && sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "UPDATE kv SET value = value WHERE 0; COMMIT; BEGIN EXCLUSIVE;",
                        nullptr, nullptr, nullptr) == SQLITE_OK)
        return other;
    sqlite3_close(other);
    return nullptr;
}


}  // namespace blinkwerk::testing
