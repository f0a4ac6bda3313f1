// Runs the benchmarks and then prints each comparison as a ratio of two
// results from the same run, so machine noise affects both sides alike.

#include "Comparisons.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nsPerIteration[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nComparisons (same run):\n");
    for (const bench::Comparison &c : bench::comparisons()) {
        auto a = reporter.nsPerIteration.find(c.subject);
        auto b = reporter.nsPerIteration.find(c.baseline);
        if (a == reporter.nsPerIteration.end() || b == reporter.nsPerIteration.end())
            continue;
        std::printf("  %-40s %12.0f ns  vs  %-40s %12.0f ns  ratio %.2fx  (%s)\n", c.subject.c_str(), a->second,
                    c.baseline.c_str(), b->second, a->second / b->second, c.goal.c_str());
    }
    for (const bench::Goal &g : bench::goals()) {
        auto a = reporter.nsPerIteration.find(g.subject);
        if (a != reporter.nsPerIteration.end())
            std::printf("  %-40s %12.0f ns  goal: under %.0f ns  %s\n", g.subject.c_str(), a->second, g.limitNs,
                        a->second < g.limitNs ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
