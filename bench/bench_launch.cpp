// The launch as the user waits for it: the whole process, from exec to the
// first frame that shows the start page complete (every row in view built,
// its picture decoded and drawn; the app reports it under
// --quit-when-complete), against the floor: a minimal Qt Quick program of
// the project that shows one Text and reports its first frame the same way.
//
// Each iteration starts both, one after the other, in alternating order; the
// app on a fresh copy of the same prepared store (notice accepted, so no
// screen is pushed over the start page). Peak RSS is each process's own
// VmHWM at its complete frame, which it reports in its line (a spawned
// child's ru_maxrss would count this big process's pages from before its
// exec).

#include "Comparisons.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Launch {
    bool ok = false;
    double seconds = 0;  // exec to the reported complete frame
    double peakMiB = 0;
    std::string error;
};

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts the program on the offscreen platform and waits for the line
// "blinkwerk: complete" on its standard output, then for its exit.
Launch launch(const std::vector<std::string> &args, double timeoutSeconds = 20)
{
    Launch result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        result.error = "pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char *> envp, argv;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argsCopy = args;
    for (auto &a : argsCopy)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const double start = now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        result.error = "spawn failed: " + args[0];
        return result;
    }

    std::string seen;
    bool complete = false;
    while (!complete) {
        const double left = timeoutSeconds - (now() - start);
        if (left <= 0)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, int(left * 1000) + 1) <= 0)
            break;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        seen.append(buf, size_t(n));
        const size_t at = seen.find("blinkwerk: complete, peak RSS ");
        complete = at != std::string::npos && seen.find('\n', at) != std::string::npos;
        if (complete)
            result.peakMiB = std::atof(seen.c_str() + at + std::strlen("blinkwerk: complete, peak RSS ")) / 1024.0;
    }
    const double end = now();
    close(out[0]);
    if (!complete)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.ok = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok)
        result.error = complete ? "exited with an error: " + args[0] : "no complete frame: " + args[0];
    result.seconds = end - start;
    return result;
}

bool copyStore(const QString &from, const QString &to)
{
    for (const char *suffix : {"", "-wal", "-shm"}) {
        QFile::remove(to + QLatin1String(suffix));
        if (QFile::exists(from + QLatin1String(suffix)) && !QFile::copy(from + QLatin1String(suffix), to + QLatin1String(suffix)))
            return false;
    }
    return true;
}

std::vector<std::string> appArgs(const QString &store, const std::vector<std::string> &extra = {})
{
    // --scale 1: the floor's window, the emulated phone's 1080x1920 pixels
    // (without it the app shrinks its window to fit the offscreen platform's
    // 800x800 screen, and draws and holds a seventh of the pixels).
    std::vector<std::string> a{BLINKWERK_APP_BINARY, "--store", store.toStdString(), "--skip-notice",
                               "--quit-when-complete", "--scale", "1"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// A store as the app leaves it after its first start, with the notice
// accepted, written by the app itself. Every measured run starts from a
// fresh copy of it, so the rating counter never reaches the prompt.
bool prepareStore(const QString &path) { return launch(appArgs(path)).ok; }

void Launch_WholeProcess(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString prepared = dir.filePath(QStringLiteral("prepared.sqlite"));
    const QString store = dir.filePath(QStringLiteral("store.sqlite"));
    if (!prepareStore(prepared)) {
        state.SkipWithError("the app did not reach a complete start page");
        return;
    }
    const std::vector<std::string> floorArgs{BLINKWERK_FLOOR_BINARY};
    // Both once, unmeasured: the files are in the page cache from here on.
    launch(floorArgs);
    copyStore(prepared, store);
    launch(appArgs(store));

    double appSum = 0, floorSum = 0, appPeak = 0, floorPeak = 0;
    int n = 0;
    for (auto _ : state) {
        if (!copyStore(prepared, store)) {
            state.SkipWithError("could not copy the store");
            return;
        }
        Launch app, floor;
        if (n % 2) {
            floor = launch(floorArgs);
            app = launch(appArgs(store));
        } else {
            app = launch(appArgs(store));
            floor = launch(floorArgs);
        }
        if (!app.ok || !floor.ok) {
            state.SkipWithError((app.ok ? floor.error : app.error).c_str());
            return;
        }
        state.SetIterationTime(app.seconds);
        appSum += app.seconds;
        floorSum += floor.seconds;
        appPeak = std::max(appPeak, app.peakMiB);
        floorPeak = std::max(floorPeak, floor.peakMiB);
        ++n;
    }
    state.counters["floor_ms"] = floorSum / n * 1000;
    state.counters["ratio"] = appSum / floorSum;
    state.counters["app_MiB"] = appPeak;
    state.counters["floor_MiB"] = floorPeak;
    state.counters["rss_ratio"] = appPeak / floorPeak;
}

}  // namespace

BENCHMARK(Launch_WholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

static bench::Register l1(bench::Goal{"Launch_WholeProcess/iterations:6/manual_time", 1.3, "ratio",
                                      "x the floor (time, exec to the complete start page)"});
static bench::Register l2(bench::Goal{"Launch_WholeProcess/iterations:6/manual_time", 1.4, "rss_ratio",
                                      "x the floor (peak RSS)"});
