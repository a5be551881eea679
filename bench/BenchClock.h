#pragma once
// Timing for the benchmark programs: the performance counter, and the best of
// several runs of one measurement.
#include <cstddef>

// Seconds on the performance counter since an arbitrary origin.
double PerformanceSeconds();

// Runs measure `runs` times and returns the smallest value it returned.
// Each call of measure times only the work it measures (set-up and clean-up
// stay outside its own pair of PerformanceSeconds calls) and returns the
// seconds taken.
template <typename Measure> double BestOfRuns(int runs, Measure measure) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        double seconds = measure();
        if (run == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

// Millions of bytes per second (1 MB is 10^6 bytes).
inline double MegabytesPerSecond(size_t bytes, double seconds) {
    return seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0;
}
