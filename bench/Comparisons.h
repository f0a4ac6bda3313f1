#pragma once
#include <string>
#include <vector>

namespace bench {

struct Comparison {
    std::string subject;
    std::string baseline;
    std::string goal;
};

struct Goal {
    std::string subject;
    double limitNs;
};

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
};

}  // namespace bench
