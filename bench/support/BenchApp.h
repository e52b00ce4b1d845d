#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// What every benchmark program needs before it runs: Google Benchmark's flags read, and an
// application object on the offscreen platform (unless the caller chose another in the
// environment). Repetitions come from the command line
// (--benchmark_repetitions, 5 when not given); only their aggregates are reported.
class BenchApp {
public:
    BenchApp(int &argc, char **argv);
    ~BenchApp();
    // False when the command line had flags Google Benchmark does not know (already reported).
    bool ok() const { return ok_; }
    // Runs the selected benchmarks; the exit status of the program.
    int run();

    // A whole benchmark program: `setUp` (optional) runs once the application object exists and
    // may refuse to go on.
    static int main(int argc, char **argv, const std::function<bool()> &setUp = {});

    // Registers a benchmark timed in wall-clock time in `unit`; `iterations` fixes the iterations of
    // one repetition (0: Google Benchmark chooses).
    static benchmark::internal::Benchmark *add(const char *name, void (*run)(benchmark::State &),
                                               benchmark::TimeUnit unit,
                                               benchmark::IterationCount iterations = 0);

private:
    bool ok_;
    std::unique_ptr<QApplication> app_;
};

// DINO_BENCHMARK(BM_Name, benchmark::kMillisecond) or DINO_BENCHMARK(BM_Name, unit, iterations).
#define DINO_BENCHMARK(function, ...)                                                                        \
    [[maybe_unused]] const auto *const function##_registered = BenchApp::add(#function, function, __VA_ARGS__)
