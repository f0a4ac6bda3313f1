#pragma once
// Goals and comparisons that the benchmarks register beside themselves;
// main.cpp prints them after the run from every repetition of that run, as
// a median with the lowest and highest repetition.
#include <string>
#include <vector>

namespace bench {

// subject / baseline, both real time per iteration, repetition by
// repetition (both sides of one repetition ran close together).
struct Comparison {
    std::string subject;
    std::string baseline;
    std::string goal;
    double maxRatio = 0;  // 0: shown without a goal
};

// A benchmark's real time per iteration (counter empty) or one of its
// counters, which must stay under the limit (ns for times).
struct Goal {
    std::string subject;
    double limit;
    std::string counter = {};
    std::string what = {};
};

// How a benchmark grows with the catalogue: the runs at 1x, 10x and 100x
// the built-in catalogue (names with the scale in place of %d), each step
// against what linear and n log n growth would give for `n` items at 1x.
struct Growth {
    std::string pattern;
    double n;
};

// A counter shown with its spread over the repetitions, beside the goals
// but without one of its own (e.g. a figure against its same-content floor).
struct Shown {
    std::string subject;
    std::string counter;
    std::string what;
};

inline std::vector<Shown> &shown()
{
    static std::vector<Shown> list;
    return list;
}

inline std::vector<Growth> &growths()
{
    static std::vector<Growth> list;
    return list;
}

inline std::vector<Comparison> &comparisons()
{
    static std::vector<Comparison> list;
    return list;
}
inline std::vector<Goal> &goals()
{
    static std::vector<Goal> list;
    return list;
}

// Registers at static-initialisation time, next to the benchmarks.
struct Register {
    Register(Comparison c) { comparisons().push_back(std::move(c)); }
    Register(Goal g) { goals().push_back(std::move(g)); }
    Register(Growth g) { growths().push_back(std::move(g)); }
    Register(Shown s) { shown().push_back(std::move(s)); }
};

}  // namespace bench
