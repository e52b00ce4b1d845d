#pragma once

#include <functional>
#include <memory>

// A timer on the Ticker: fires on the first frame at or after its due time, at most once a frame.
// A running timer is kept by the Ticker; its callback should hold its owner weakly. The callback
// may stop, reset or restart its own timer. Timers due in the same frame fire in the order they
// were started.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // repeatCount 0 repeats until stopped.
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount, std::function<void()> onTick);
    // One-shot convenience: created and started.
    static std::shared_ptr<Timer> once(double delayMs, std::function<void()> fn);

    void start(); // from now; restarting a running timer restarts its period
    void stop();
    void reset(); // stop and set the count back to 0
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms) { delayMs_ = ms; } // takes effect from the next period

    Timer(double delayMs, int repeatCount, std::function<void()> onTick);

private:
    bool tick(double now);
    void detach(); // forgets the frame task without removing it
    double delayMs_;
    int repeatCount_;
    std::function<void()> onTick_;
    bool running_ = false;
    int count_ = 0;
    double due_ = 0;
    int taskId_ = 0; // the Ticker's frame task of the current run, 0 when stopped
};
