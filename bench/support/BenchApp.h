#pragma once

#include <QApplication>
#include <memory>

// What every benchmark program needs before it runs: Google Benchmark's flags read, and an
// application object on the offscreen platform with the GStreamer media backend (unless the caller
// chose others in the environment).
class BenchApp {
public:
    BenchApp(int &argc, char **argv);
    ~BenchApp();
    // False when the command line had flags Google Benchmark does not know (already reported).
    bool ok() const { return ok_; }
    // Runs the selected benchmarks; the exit status of the program.
    int run();

private:
    bool ok_;
    std::unique_ptr<QApplication> app_;
};
