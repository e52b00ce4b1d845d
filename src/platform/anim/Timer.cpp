#include "platform/anim/Timer.h"

#include "platform/anim/Ticker.h"

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount, std::function<void()> onTick) {
    return std::make_shared<Timer>(delayMs, repeatCount, std::move(onTick));
}

std::shared_ptr<Timer> Timer::once(double delayMs, std::function<void()> fn) {
    auto timer = create(delayMs, 1, std::move(fn));
    timer->start();
    return timer;
}

Timer::Timer(double delayMs, int repeatCount, std::function<void()> onTick)
    : delayMs_(delayMs), repeatCount_(repeatCount), onTick_(std::move(onTick)) {}

void Timer::start() {
    stop();
    auto &ticker = Ticker::instance();
    running_ = true;
    due_ = ticker.now() + delayMs_;
    // The task holds the timer: a running timer lives on without its owner's reference.
    auto self = shared_from_this();
    taskId_ = ticker.addFrameTask([self](double now) { return self->tick(now); }, Ticker::Phase::Timers,
                                  [self] { self->detach(); });
}

void Timer::stop() {
    if (taskId_) Ticker::instance().removeFrameTask(taskId_);
    detach();
}

void Timer::detach() {
    running_ = false;
    taskId_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

bool Timer::tick(double now) {
    if (now < due_) return true;
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (last) {
        detach();
    } else {
        // Keep the cadence through a late frame, but a stall longer than a period fires once, not
        // once for every period missed.
        due_ += delayMs_;
        if (due_ <= now) due_ = now + delayMs_;
    }
    // Safe if the callback stops or restarts this timer: the Ticker then ignores what this returns.
    if (onTick_) onTick_();
    return !last;
}
