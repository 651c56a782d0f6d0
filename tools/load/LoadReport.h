// The figures of one load phase: requests per second, latency percentiles and errors.
#pragma once

#include <string>
#include <vector>

#include "tools/load/LoadPlayer.h"

namespace skyrift::load {

struct PhaseFigures {
    long long requests = 0;
    long long errors = 0;
    long long refusals = 0;
    double seconds = 0;
    double perSecond = 0;
    double p50 = 0, p99 = 0, worst = 0;
    std::string firstError;

    static PhaseFigures of(const std::vector<PlayerTally>& tallies, double seconds);
    std::string line(const char* name) const;
};

} // namespace skyrift::load
