#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class Stage;

// The one clock of the app. Each frame runs, in order: due timers, tweens, frame listeners, then
// one repaint request for every dirty stage. Real mode: frames about every 16 ms while any timer,
// tween or frame listener exists, or a stage is dirty; idle, nothing runs.
// Virtual mode (tests): time moves only by advance(ms). Frames fall on a fixed grid, at every
// multiple of framePeriod since virtual time 0, whatever the steps the test advances by.
// Callbacks may add or remove work during a frame: what is added runs from the next frame, what
// is removed does not run again, not even later in the same frame.
class Ticker : public QObject {
    Q_OBJECT
public:
    static Ticker &instance();

    // Switch before any work is scheduled: times taken in one mode mean nothing in the other.
    // Entering virtual mode starts virtual time at 0.
    void setVirtual(bool v);
    bool isVirtual() const { return virtual_; }
    // Milliseconds since the ticker started (virtual time in virtual mode).
    double now() const;
    // Virtual mode: runs a frame at every grid point in (now, now + ms], each with now() at its
    // grid point, and ends with now() at now + ms. A step that crosses no grid point runs no frame.
    // A target within a microsecond of a grid point counts as on it (sums of framePeriod round).
    void advance(double ms);
    // Runs one frame at once (virtual mode: at the next grid point, which becomes now()).
    void runFrame();
    static constexpr double framePeriod = 1000.0 / 60.0;

    int addFrameListener(std::function<void()> fn);
    void removeFrameListener(int id);

    // A stage to repaint at the end of a frame when dirty (the Host registers its stage and paints).
    void addStage(const std::shared_ptr<Stage> &stage, std::function<void()> repaint);
    void removeStage(Stage *stage);

    // Real mode: repaints the dirty stages at the next turn of the event loop instead of at the
    // next frame (work that makes a screen whole, the last of its pictures arriving, is seen at
    // once). Requests before that turn make one repaint. Virtual mode: nothing; frames repaint.
    void repaintSoon();
    // Wakes the real-mode clock when work appears (timers, tweens and stages call it).
    void wake();
    // Whether the real-mode clock is scheduling frames.
    bool isRunning() const;
    // Drops every timer, tween, frame listener and frame task (test teardown) and restarts virtual
    // time at 0. Stages stay registered. Not to be called during a frame.
    void reset();

    // Run once per frame with the frame's time, in the order of `Phase`, and within a phase in the
    // order added: Timer registers in Timers; tweens and other animation work (a scroller's
    // settle, the stage's zoom watch) in Tweens.
    enum class Phase { Timers, Tweens };
    // The task returns false when done. `dropped` runs when reset() drops the task before that.
    int addFrameTask(std::function<bool(double now)> task, Phase phase = Phase::Tweens,
                     std::function<void()> dropped = {});
    void removeFrameTask(int id);
    bool hasWork() const;

private:
    Ticker();
    ~Ticker() override;
    void frame(double time);
    struct Impl;
    std::unique_ptr<Impl> d_;
    bool virtual_ = false;
};
