// The launch as the user waits for it: the whole process, from exec to the
// first frame that shows the start page complete (every row in view built,
// its picture decoded and drawn; the app reports it under
// --quit-when-complete), against the floor: a minimal Qt Quick program of
// the project that shows one Text and reports its first frame the same way.
// Beside both, the same-content floor: that program showing a static copy
// of the app's start page (StaticQml.h: the same texts, fonts, rectangles
// and pictures at the same places, as plain Text, Rectangle and Image in a
// window of the same size; no store, no catalogue, none of the app's code),
// which the app's own start page in this process is written into first.
//
// Each iteration starts both, one after the other, in alternating order; the
// app on a fresh copy of the same prepared store (notice accepted, so no
// screen is pushed over the start page). Peak RSS is each process's own
// VmHWM at its complete frame, which it reports in its line (a spawned
// child's ru_maxrss would count this big process's pages from before its
// exec).

#include "BenchApp.h"
#include "Comparisons.h"
#include "FrameProbe.h"
#include "StaticQml.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// Starts the program on the benchmarks' platform (with `extraEnv` added to
// this process's environment) and waits for the line "blinkwerk: complete"
// on its standard output, then for its exit.
Launch launch(const std::vector<std::string> &args, const std::vector<std::string> &extraEnv = {},
              double timeoutSeconds = 20)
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
    env.emplace_back("QT_QPA_PLATFORM=" + bench::platformName().toStdString());
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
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

// The start page as the app shows it on a copy of `prepared`, written into
// `dir` as static QML with its pictures and the app's two fonts; the
// arguments that start the floor program on it. Empty on failure.
std::vector<std::string> sameContentFloor(const QTemporaryDir &dir, const QString &prepared, std::string &error)
{
    const QString store = dir.filePath(QStringLiteral("content.sqlite"));
    if (!copyStore(prepared, store)) {
        error = "could not copy the store";
        return {};
    }
    auto app = std::make_unique<bench::App>(store);
    bench::Frames frames;
    frames.await([&app] { return app->window && blinkwerk::viewComplete(app->window); });
    app->load([&] { frames.onSync(); }, [&] { frames.onSwap(); });
    if (!app->window || !frames.waitForSwap()) {
        error = "no complete start page in this process";
        return {};
    }
    bench::StaticQml writer(&app->engine(), dir.path());
    const QString page = writer.save(QStringLiteral("startpage.qml"), writer.window(app->window));
    std::vector<std::string> args{BLINKWERK_FLOOR_BINARY, page.toStdString()};
    for (const char *font : {"RobotoRegular.ttf", "RobotoBold.ttf"}) {
        const QString to = dir.filePath(QLatin1String(font));
        QFile::remove(to);
        QFile::copy(QStringLiteral(":/fonts/") + QLatin1String(font), to);
        args.insert(args.end(), {"--font", to.toStdString()});
    }
    app.reset();
    QCoreApplication::processEvents();
    if (page.isEmpty() || !writer.missing.isEmpty()) {
        error = "the start page has items the static copy lacks: " + writer.missing.join(QStringLiteral(", ")).toStdString();
        return {};
    }
    return args;
}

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
    // To look at the static copy: its folder stays, the floor program shows
    // it with --screenshot out.png.
    if (qEnvironmentVariableIsSet("BLINKWERK_BENCH_KEEP_FLOORS")) {
        dir.setAutoRemove(false);
        std::fprintf(stderr, "same-content floor of the launch in %s\n", qPrintable(dir.path()));
    }
    std::string error;
    const std::vector<std::string> contentArgs = sameContentFloor(dir, prepared, error);
    if (contentArgs.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Qt keeps the page's compiled QML in its disk cache after the first
    // start (the app's comes compiled in its binary); here, not in the
    // user's cache.
    const std::vector<std::string> contentEnv{"XDG_CACHE_HOME=" + dir.filePath(QStringLiteral("cache")).toStdString()};
    // All once, unmeasured: the files are in the page cache from here on.
    launch(floorArgs);
    launch(contentArgs, contentEnv);
    copyStore(prepared, store);
    launch(appArgs(store));

    // The app, the floor and the same-content floor, one after the other, in
    // another of their six orders each iteration.
    enum { kApp, kFloor, kContent };
    std::array<int, 3> order{kApp, kFloor, kContent};
    double sum[3] = {}, peak[3] = {};
    int n = 0;
    for (auto _ : state) {
        if (!copyStore(prepared, store)) {
            state.SkipWithError("could not copy the store");
            return;
        }
        Launch runs[3];
        for (int which : order)
            runs[which] = which == kApp ? launch(appArgs(store)) : which == kFloor ? launch(floorArgs) : launch(contentArgs, contentEnv);
        std::next_permutation(order.begin(), order.end());
        for (const Launch &run : runs)
            if (!run.ok) {
                state.SkipWithError(run.error.c_str());
                return;
            }
        state.SetIterationTime(runs[kApp].seconds);
        for (int i = 0; i < 3; ++i) {
            sum[i] += runs[i].seconds;
            peak[i] = std::max(peak[i], runs[i].peakMiB);
        }
        ++n;
    }
    state.counters["floor_ms"] = sum[kFloor] / n * 1000;
    state.counters["ratio"] = sum[kApp] / sum[kFloor];
    state.counters["app_MiB"] = peak[kApp];
    state.counters["floor_MiB"] = peak[kFloor];
    state.counters["rss_ratio"] = peak[kApp] / peak[kFloor];
    // How much of it the same pixels take in Qt Quick, and how much is the
    // app's own.
    state.counters["content_ms"] = sum[kContent] / n * 1000;
    state.counters["content_MiB"] = peak[kContent];
    state.counters["app_to_content"] = sum[kApp] / sum[kContent];
    state.counters["content_to_floor"] = sum[kContent] / sum[kFloor];
    state.counters["rss_app_to_content"] = peak[kApp] / peak[kContent];
    state.counters["rss_content_to_floor"] = peak[kContent] / peak[kFloor];
}

}  // namespace

BENCHMARK(Launch_WholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

static bench::Register l1(bench::Goal{"Launch_WholeProcess/iterations:6/manual_time", 1.3, "ratio",
                                      "x the floor (time, exec to the complete start page)"});
static bench::Register l2(bench::Goal{"Launch_WholeProcess/iterations:6/manual_time", 1.4, "rss_ratio",
                                      "x the floor (peak RSS)"});
namespace {
constexpr const char *kLaunch = "Launch_WholeProcess/iterations:6/manual_time";
// Against the same pixels in plain Qt Quick: the app's own share. (On OpenGL
// the launch's goal is 1.05x.)
const bench::Register l9(bench::Goal{kLaunch, 1.15, "app_to_content", "x the same-content floor (time; 1.05x on OpenGL)"});
const bench::Register l10(bench::Goal{kLaunch, 1.10, "rss_app_to_content", "x the same-content floor (peak RSS)"});
const bench::Register l11(bench::Goal{kLaunch, 1.45, "content_to_floor",
                                      "same-content floor x the floor (time; no slower floor)"});
const bench::Register l3(bench::Shown{kLaunch, "content_ms", "ms, the same-content floor (static start page)"});
const bench::Register l4(bench::Shown{kLaunch, "app_to_content", "x the same-content floor (time)"});
const bench::Register l5(bench::Shown{kLaunch, "content_to_floor", "same-content floor x the floor (time)"});
const bench::Register l6(bench::Shown{kLaunch, "content_MiB", "MiB peak RSS of the same-content floor"});
const bench::Register l7(bench::Shown{kLaunch, "rss_app_to_content", "x the same-content floor (peak RSS)"});
const bench::Register l8(bench::Shown{kLaunch, "rss_content_to_floor", "same-content floor x the floor (peak RSS)"});
}  // namespace
