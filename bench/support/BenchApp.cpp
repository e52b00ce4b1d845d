#include "support/BenchApp.h"

#include "platform/memory/MemoryReclaim.h"
#include "platform/web/WebEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Used when the command line does not say otherwise.
char defaultRepetitions[] = "--benchmark_repetitions=5";
char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";

bool given(int argc, char **argv, const char *flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
}

} // namespace

BenchApp::BenchApp(int &argc, char **argv) {
    std::vector<char *> arguments(argv, argv + argc);
    if (!given(argc, argv, "--benchmark_repetitions")) arguments.push_back(defaultRepetitions);
    if (!given(argc, argv, "--benchmark_report_aggregates_only")) arguments.push_back(aggregatesOnly);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    ok_ = !benchmark::ReportUnrecognizedArguments(count, arguments.data());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    MemoryReclaim::mapLargeBlocksApart(); // as the app does
    if (!ok_) return;
    prepareWebEngineProcess();
    app_ = std::make_unique<QApplication>(argc, argv);
}

BenchApp::~BenchApp() {
    benchmark::Shutdown();
}

int BenchApp::run() {
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

int BenchApp::main(int argc, char **argv, const std::function<bool()> &setUp) {
    BenchApp bench(argc, argv);
    if (!bench.ok()) return 1;
    if (setUp && !setUp()) return 1;
    return bench.run();
}

benchmark::internal::Benchmark *BenchApp::add(const char *name, void (*run)(benchmark::State &),
                                              benchmark::TimeUnit unit,
                                              benchmark::IterationCount iterations) {
    // The range beside the median: a ratio to a peer is read as its median and its spread.
    const auto lowest = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    const auto highest = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    auto *registered = benchmark::RegisterBenchmark(name, run)
                           ->Unit(unit)
                           ->UseRealTime()
                           ->ComputeStatistics("min", lowest)
                           ->ComputeStatistics("max", highest);
    return iterations > 0 ? registered->Iterations(iterations) : registered;
}
