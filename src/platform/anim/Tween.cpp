#include "platform/anim/Tween.h"

#include "platform/anim/Ticker.h"

#include <algorithm>
#include <cmath>

namespace {

struct Running {
    std::vector<std::shared_ptr<Tween>> tweens; // in the order made
    int taskId = 0;                             // the Ticker task stepping them, 0 when none
};

Running &running() {
    static Running r;
    return r;
}

} // namespace

double applyEase(Ease ease, double t) {
    switch (ease) {
    case Ease::QuadOut:
        return t * (2 - t);
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::CircOut:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::Linear:
        break;
    }
    return t;
}

std::shared_ptr<Tween> Tween::to(const std::shared_ptr<void> &target, double seconds, TweenVars vars) {
    return schedule(std::make_shared<Tween>(target, target.get(), seconds, std::move(vars)));
}

Tween::Tween(std::weak_ptr<void> target, const void *key, double seconds, TweenVars vars)
    : target_(std::move(target)), key_(key), durationMs_(seconds * 1000), delayMs_(vars.delay * 1000),
      vars_(std::move(vars)), created_(Ticker::instance().now()) {
    for (auto &property : vars_.custom)
        tracks_.push_back({std::move(property)});
    vars_.custom.clear();
}

std::shared_ptr<Tween> Tween::schedule(std::shared_ptr<Tween> tween) {
    auto &r = running();
    r.tweens.push_back(tween);
    if (!r.taskId) r.taskId = Ticker::instance().addFrameTask(stepAll, Ticker::Phase::Tweens, dropAll);
    return tween;
}

bool Tween::stepAll(double now) {
    auto &r = running();
    const auto snapshot = r.tweens;
    std::vector<std::shared_ptr<Tween>> completed;
    for (const auto &tween : snapshot)
        if (!tween->finished_ && tween->step(now)) completed.push_back(tween);
    // After every tween has set this frame's values, so a completion sees all of them.
    for (const auto &tween : completed)
        if (!tween->killed_ && tween->vars_.onComplete) tween->vars_.onComplete();
    std::erase_if(r.tweens, [](const auto &tween) { return tween->finished_; });
    if (!r.tweens.empty()) return true;
    r.taskId = 0;
    return false;
}

void Tween::dropAll() {
    auto &r = running();
    for (const auto &tween : r.tweens)
        tween->finished_ = tween->killed_ = true;
    r.tweens.clear();
    r.taskId = 0;
}

bool Tween::step(double now) {
    // Held for the frame, so setters and callbacks cannot destroy the target under the tween.
    const auto target = target_.lock();
    if (!target) {
        kill();
        return false;
    }
    if (now <= created_ || now < created_ + delayMs_) return false;
    if (start_ < 0) begin();
    const double t = durationMs_ > 0 ? std::min((now - start_) / durationMs_, 1.0) : 1.0;
    const bool done = t >= 1.0;
    const double eased = applyEase(vars_.ease, t);
    for (const auto &track : tracks_) {
        const double to = track.property.to;
        track.property.set(done ? to : track.from + (to - track.from) * eased);
    }
    if (vars_.onUpdate) vars_.onUpdate();
    if (!done) return false;
    finished_ = true;
    return true;
}

void Tween::begin() {
    // On schedule even when the frame comes late: progress counts from the end of the delay.
    start_ = created_ + delayMs_;
    for (const auto &other : running().tweens)
        if (other.get() != this && other->key_ == key_ && other->start_ >= 0 && !other->finished_)
            other->giveUp(tracks_);
    for (auto &track : tracks_)
        track.from = track.property.get();
}

void Tween::giveUp(const std::vector<Track> &taken) {
    if (tracks_.empty()) return; // a tween of callbacks only animates nothing to give up
    std::erase_if(tracks_, [&](const Track &mine) {
        return std::ranges::any_of(taken,
                                   [&](const Track &t) { return t.property.name == mine.property.name; });
    });
    if (tracks_.empty()) kill();
}

void Tween::kill() {
    finished_ = killed_ = true;
}

void Tween::killTweensOf(const void *target) {
    for (const auto &tween : running().tweens)
        if (tween->key_ == target) tween->kill();
}

bool Tween::isTweening(const void *target) {
    return std::ranges::any_of(running().tweens,
                               [&](const auto &tween) { return tween->key_ == target && !tween->finished_; });
}
