#include "support/BenchApp.h"

#include <benchmark/benchmark.h>

BenchApp::BenchApp(int &argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    ok_ = !benchmark::ReportUnrecognizedArguments(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (ok_) app_ = std::make_unique<QApplication>(argc, argv);
}

BenchApp::~BenchApp() {
    benchmark::Shutdown();
}

int BenchApp::run() {
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
