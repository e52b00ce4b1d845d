#pragma once

#include "platform/scene/Ptr.h"

#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class Main;
class Stage;

// The app started offline on the shipped content, on an offscreen stage of a given size, with the
// virtual clock, a private storage folder and the recording audio and web engines, up to its intro.
class BenchSession {
public:
    explicit BenchSession(QSize screen);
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
