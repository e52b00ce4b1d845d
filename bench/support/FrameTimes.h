#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// Per-iteration wall-clock times of a benchmark, reported as its median and 95th percentile in
// milliseconds (the counters median_ms and p95_ms).
namespace frameTimes {

inline void report(benchmark::State &state, std::vector<double> &times) {
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
}

template <class F> double timed(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace frameTimes
