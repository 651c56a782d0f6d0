// The figures of one load phase: requests per second, latency percentiles and errors.
#include "tools/load/LoadReport.h"

#include <algorithm>
#include <cstdio>

namespace skyrift::load {

namespace {

double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

PhaseFigures PhaseFigures::of(const std::vector<PlayerTally>& tallies, double seconds) {
    PhaseFigures f;
    std::vector<double> all;
    for (const PlayerTally& t : tallies) {
        all.insert(all.end(), t.latencies.begin(), t.latencies.end());
        f.errors += t.errors;
        f.refusals += t.refusals;
        // Keeps the error of the first player in list order that has one, which need not be the
        // earliest in time.
        if (f.firstError.empty()) f.firstError = t.firstError;
    }
    std::sort(all.begin(), all.end());
    f.requests = static_cast<long long>(all.size());
    f.seconds = seconds;
    f.perSecond = seconds > 0 ? static_cast<double>(f.requests) / seconds : 0;
    f.p50 = percentile(all, 0.50);
    f.p99 = percentile(all, 0.99);
    f.worst = all.empty() ? 0 : all.back();
    return f;
}

std::string PhaseFigures::line(const char* name) const {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "%-8s %9lld requests in %5.1f s: %8.0f requests/s, p50 %7.2f ms, p99 %7.2f ms, worst %7.1f ms,"
        " %lld errors, %lld rule refusals",
        name, requests, seconds, perSecond, p50, p99, worst, errors, refusals);
    return text;
}

} // namespace skyrift::load
