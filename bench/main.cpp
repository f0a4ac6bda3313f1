// Runs the benchmarks and then prints each goal and comparison from the
// repetitions of this run (--benchmark_repetitions=N; one repetition
// without it): the median, and the lowest and highest repetition. Ratios
// pair the two sides repetition by repetition, so machine noise affects
// both sides alike.

#include "BenchGui.h"
#include "Comparisons.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sched.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Repetitions {
    std::vector<double> ns;  // real time per iteration
    std::map<std::string, std::vector<double>> counters;
};

class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Repetitions> results;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Repetitions &r = results[run.run_name.str()];
            r.ns.push_back(run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto &[name, counter] : run.counters)
                r.counters[name].push_back(counter.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Spread {
    double median, low, high;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Times in the unit that reads best.
std::string time(double ns)
{
    char buf[64];
    if (ns >= 1e6)
        std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(buf, sizeof buf, "%.1f us", ns / 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.0f ns", ns);
    return buf;
}

// Pins the process (and so every thread and child it starts later) to the
// machine's last cores, four unless BLINKWERK_BENCH_CORES says how many
// (0: not pinned), so the figures do not wander between cores that others
// use. Says what it did, as the figures depend on it.
void pinToLastCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        std::printf("Not pinned (the allowed cores are unknown)\n");
        return;
    }
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cores.push_back(cpu);
    const char *wanted = std::getenv("BLINKWERK_BENCH_CORES");
    const long count = std::min<long>(wanted ? std::strtol(wanted, nullptr, 10) : 4, long(cores.size()));
    if (count <= 0) {
        std::printf("Not pinned: running on any of %zu cores\n", cores.size());
        return;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    std::string names;
    for (size_t i = cores.size() - size_t(count); i < cores.size(); ++i) {
        CPU_SET(cores[i], &set);
        names += (names.empty() ? "" : ",") + std::to_string(cores[i]);
    }
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
        std::printf("Not pinned (sched_setaffinity failed): running on any of %zu cores\n", cores.size());
        return;
    }
    std::printf("Pinned to the last %ld of %zu cores: %s\n", count, cores.size(), names.c_str());
}

// Says which renderer the figures are of: the offscreen platform draws with
// Qt Quick's software renderer; another platform (xcb) with OpenGL, whose
// driver is named.
void describeRenderer()
{
    bench::guiApp();
    const QByteArray platform = bench::platformName();
    if (platform == "offscreen") {
        std::printf("Renderer: offscreen platform, Qt Quick software renderer\n");
        return;
    }
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    const char *driver = "no OpenGL";
    if (context.create() && context.makeCurrent(&surface))
        driver = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray loop = qgetenv("QSG_RENDER_LOOP");
    std::printf("Renderer: %s platform, OpenGL (%s), %s render loop\n", platform.constData(), driver,
                loop.isEmpty() ? "Qt's default" : loop.constData());
    context.doneCurrent();
}

}  // namespace

int main(int argc, char **argv)
{
    pinToLastCores();
    describeRenderer();
    benchmark::Initialize(&argc, argv);
    RepetitionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nGoals (median [lowest..highest repetition]):\n");
    for (const bench::Goal &g : bench::goals()) {
        auto it = reporter.results.find(g.subject);
        if (it == reporter.results.end())
            continue;
        const bool isTime = g.counter.empty();
        std::vector<double> values;
        if (isTime)
            values = it->second.ns;
        else if (auto c = it->second.counters.find(g.counter); c != it->second.counters.end())
            values = c->second;
        if (values.empty())
            continue;
        const Spread s = spread(values);
        const std::string label = g.subject + (isTime ? "" : " " + g.counter);
        if (isTime)
            std::printf("  %-58s %10s [%s..%s]  goal: under %s  %s\n", label.c_str(), time(s.median).c_str(),
                        time(s.low).c_str(), time(s.high).c_str(), time(g.limit).c_str(),
                        s.median < g.limit ? (s.high < g.limit ? "met" : "met at the median") : "NOT MET");
        else
            std::printf("  %-58s %10.3f [%.3f..%.3f]  goal: at most %.3f %s  %s\n", label.c_str(), s.median, s.low,
                        s.high, g.limit, g.what.c_str(),
                        s.median <= g.limit ? (s.high <= g.limit ? "met" : "met at the median") : "NOT MET");
    }

    std::printf("\nAgainst the same-content floors (median [lowest..highest repetition]):\n");
    for (const bench::Shown &c : bench::shown()) {
        auto it = reporter.results.find(c.subject);
        if (it == reporter.results.end())
            continue;
        auto values = it->second.counters.find(c.counter);
        if (values == it->second.counters.end() || values->second.empty())
            continue;
        const Spread s = spread(values->second);
        std::printf("  %-58s %10.3f [%.3f..%.3f]  %s\n", (c.subject + " " + c.counter).c_str(), s.median, s.low,
                    s.high, c.what.c_str());
    }

    std::printf("\nComparisons (same run, repetition by repetition):\n");
    for (const bench::Comparison &c : bench::comparisons()) {
        auto a = reporter.results.find(c.subject);
        auto b = reporter.results.find(c.baseline);
        if (a == reporter.results.end() || b == reporter.results.end())
            continue;
        std::vector<double> ratios;
        for (size_t i = 0; i < a->second.ns.size() && i < b->second.ns.size(); ++i)
            ratios.push_back(a->second.ns[i] / b->second.ns[i]);
        if (ratios.empty())
            continue;
        const Spread r = spread(ratios);
        std::printf("  %-34s %10s  vs  %-34s %10s  ratio %.2fx [%.2f..%.2f]", c.subject.c_str(),
                    time(spread(a->second.ns).median).c_str(), c.baseline.c_str(),
                    time(spread(b->second.ns).median).c_str(), r.median, r.low, r.high);
        if (c.maxRatio > 0)
            std::printf("  goal: at most %.2fx  %s", c.maxRatio,
                        r.median <= c.maxRatio ? (r.high <= c.maxRatio ? "met" : "met at the median") : "NOT MET");
        std::printf("  (%s)\n", c.goal.c_str());
    }

    std::printf("\nGrowth with the catalogue (median time; ratio per 10x more items, against linear 10x and n log n):\n");
    for (const bench::Growth &g : bench::growths()) {
        std::vector<double> medians;
        for (int scale : {1, 10, 100}) {
            char name[256];
            std::snprintf(name, sizeof name, g.pattern.c_str(), scale);
            auto it = g.pattern.empty() ? reporter.results.end() : reporter.results.find(name);
            if (it == reporter.results.end() || it->second.ns.empty())
                break;
            medians.push_back(spread(it->second.ns).median);
        }
        if (medians.size() < 2)
            continue;
        std::printf("  %-52s", g.pattern.c_str());
        double n = g.n;
        for (size_t i = 0; i < medians.size(); ++i) {
            std::printf(" %s", time(medians[i]).c_str());
            if (i > 0) {
                const double nlogn = 10 * std::log(10 * n) / std::log(n);
                std::printf(" (%.1fx; n log n %.1fx)", medians[i] / medians[i - 1], nlogn);
                n *= 10;
            }
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
