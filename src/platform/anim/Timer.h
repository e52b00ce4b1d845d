#pragma once

#include <functional>
#include <memory>

// A timer on the Ticker: fires on the first frame at or after its due time. A running timer is
// kept by the Ticker; its callback should hold its owner weakly.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // repeatCount 0 repeats until stopped.
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount, std::function<void()> onTick);
    // One-shot convenience: created and started.
    static std::shared_ptr<Timer> once(double delayMs, std::function<void()> fn);

    void start();     // from now; restarting a running timer restarts its period
    void stop();
    void reset();     // stop and set the count back to 0
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms) { delayMs_ = ms; }

    Timer(double delayMs, int repeatCount, std::function<void()> onTick);

private:
    bool tick(double now);
    double delayMs_;
    int repeatCount_;
    std::function<void()> onTick_;
    bool running_ = false;
    int count_ = 0;
    double due_ = 0;
    unsigned generation_ = 0; // invalidates the frame task of an earlier start
};
