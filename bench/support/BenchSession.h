#pragma once

#include "platform/scene/Ptr.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class Main;
class Stage;

// How a session starts: offline on the shipped content, unless told otherwise.
struct BenchStart {
    // The content server (an unreachable one: offline).
    QString appUrl = QStringLiteral("http://127.0.0.1:9/");
    // Runs on the empty private storage folder before the start (a stored document to start from).
    std::function<void(const QString &storage)> prepare = {};
    // Runs once the app exists and the start has begun, before waiting for the intro.
    std::function<void()> started = {};
    int capMs = 20000;
    // The virtual clock runs a frame on every turn of the wait (an update's timed steps).
    bool clockRuns = false;
};

// The app started on the shipped content, on an offscreen stage of a given size, with the
// virtual clock, a private storage folder and the recording audio and web engines, up to its intro.
class BenchSession {
public:
    explicit BenchSession(QSize screen, const BenchStart &start = {});
    ~BenchSession();
    // The start ended on the intro.
    bool started() const { return started_; }
    // One frame: the clock's frame and the whole stage painted into an image, as the window paints it.
    void frame();
    Stage &stage() { return *stage_; }

    // Real I/O (files, decoding on the worker threads) until `done` holds or the cap passes.
    static bool pumpUntil(const std::function<bool()> &done, int capMs = 20000);

private:
    QTemporaryDir storage_;
    Ptr<Stage> stage_;
    std::shared_ptr<Main> app_;
    QImage image_;
    bool started_ = false;
};
