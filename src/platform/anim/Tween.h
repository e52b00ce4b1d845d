#pragma once

#include "scene/Ptr.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DisplayObject;

enum class Ease { Linear, QuadOut, QuadInOut, CircOut };
double applyEase(Ease ease, double t); // t in [0, 1]

// One animated property: read at the tween's start (after its delay), written every frame.
struct TweenProperty {
    QString name; // a new tween of the same target and name replaces the running one
    double to;
    std::function<double()> get;
    std::function<void(double)> set;
};

struct TweenVars {
    std::optional<double> x, y, alpha, scaleX, scaleY, width, height;
    std::vector<TweenProperty> custom; // any setter: a sound's volume, a scroll position...
    Ease ease = Ease::QuadOut;
    double delay = 0; // seconds
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

// Tweens on the Ticker. The target is held weakly: a tween of a destroyed target stops silently.
// Completion callbacks run after the frame's final values are set, in the order tweens complete.
class Tween {
public:
    static std::shared_ptr<Tween> to(const Ptr<DisplayObject> &target, double seconds, TweenVars vars);
    // For targets that are not display objects (sound channels): `target` identifies them.
    static std::shared_ptr<Tween> to(const std::shared_ptr<void> &target, double seconds, TweenVars vars);
    // Stops every tween of the target without completing it.
    static void killTweensOf(const void *target);
    static bool isTweening(const void *target);

    void kill();
    bool finished() const { return finished_; }

    Tween(std::weak_ptr<void> target, const void *key, double seconds, TweenVars vars);

private:
    bool step(double now);
    void begin(double now);
    std::weak_ptr<void> target_;
    const void *key_;
    double duration_;
    TweenVars vars_;
    std::vector<TweenProperty> props_;
    std::vector<double> from_;
    double start_ = -1;
    double created_ = 0;
    bool finished_ = false;
};
