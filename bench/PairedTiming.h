// PairedTiming: a measured piece of code and its hand-written yardstick, timed
// turn about in the same iterations, reported as the ratio of their medians.
//
// The machine is shared, so absolute times wander from run to run; timing the
// two side by side and dividing keeps the figure comparable between runs. By
// default the clock is the thread's own CPU time, so that being descheduled in
// the middle of one of the two does not count against it; work done by other
// processes (a timed program run) needs the wall clock instead.
// Header-only so that each benchmark binary carries its own copy.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

class PairedTiming {
public:
    enum class Clock { THREAD_CPU, WALL };

    explicit PairedTiming(Clock clock = Clock::THREAD_CPU) : clock_(clock) {}

    // Times one call of `work` into the subject's samples.
    template <typename Work> void subject(Work&& work) { subject_.push_back(time(work)); }
    // Times one call of `work` into the yardstick's samples.
    template <typename Work> void yardstick(Work&& work) { yardstick_.push_back(time(work)); }

    // Counters: the subject's and the yardstick's median in microseconds, and
    // "x_yardstick", how many times slower the subject is.
    void report(benchmark::State& state, const std::string& prefix = "") const {
        const double subjectUs = median(subject_);
        const double yardstickUs = median(yardstick_);
        state.counters[prefix + "median_us"] = subjectUs;
        state.counters[prefix + "yardstick_us"] = yardstickUs;
        state.counters[prefix + "x_yardstick"] = yardstickUs > 0 ? subjectUs / yardstickUs : 0;
    }

    static double median(std::vector<double> samples) {
        if (samples.empty()) return 0;
        const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
        std::nth_element(samples.begin(), middle, samples.end());
        return *middle;
    }

private:
    template <typename Work> double time(Work& work) const {
        const double start = microseconds();
        work();
        return microseconds() - start;
    }

    double microseconds() const {
        timespec now{};
        clock_gettime(clock_ == Clock::WALL ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }

    Clock clock_;
    std::vector<double> subject_;
    std::vector<double> yardstick_;
};

} // namespace bench
