#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class Stage;

// The one clock of the app. Each frame runs, in order: due timers, tweens, frame listeners, then
// one repaint request for every dirty stage. Real mode: frames at the display rate (about 60 Hz)
// while any timer, tween or frame listener exists, or a stage is dirty; idle, nothing runs.
// Virtual mode (tests): time moves only by advance(ms), in frames of 1000/60 ms.
class Ticker : public QObject {
    Q_OBJECT
public:
    static Ticker &instance();

    void setVirtual(bool v);
    bool isVirtual() const { return virtual_; }
    // Milliseconds since the ticker started (virtual time in virtual mode).
    double now() const;
    // Virtual mode: runs the frames that fall within `ms`; the clock ends exactly ms later.
    void advance(double ms);
    // Runs one frame at once (virtual mode: advances by one frame period).
    void runFrame();
    static constexpr double framePeriod = 1000.0 / 60.0;

    int addFrameListener(std::function<void()> fn);
    void removeFrameListener(int id);

    // A stage to repaint at the end of a frame when dirty (the Host registers its stage and paints).
    void addStage(Stage *stage, std::function<void()> repaint);
    void removeStage(Stage *stage);

    // Wakes the real-mode clock when work appears (timers, tweens and stages call it).
    void wake();
    // Drops every timer, tween and frame listener (test teardown) and restarts virtual time at 0.
    void reset();

    // Registered by Tween and Timer: run once per frame with the frame's time.
    int addFrameTask(std::function<bool(double now)> task); // the task returns false when done
    bool hasWork() const;

private:
    Ticker();
    void frame(double time);
    struct Impl;
    std::unique_ptr<Impl> d_;
    bool virtual_ = false;
};
