#pragma once

#include "platform/scene/Ptr.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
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

// Every member has an initializer so designated initializers ({.alpha = 0, .delay = 0.5}) name
// only what they set without -Wmissing-field-initializers.
struct TweenVars {
    std::optional<double> x = {}, y = {}, alpha = {}, scaleX = {}, scaleY = {}, width = {}, height = {};
    std::vector<TweenProperty> custom = {}; // any setter: a sound's volume, a scroll position...
    Ease ease = Ease::QuadOut;
    double delay = 0; // seconds
    std::function<void()> onUpdate = {};
    std::function<void()> onComplete = {};
};

// Tweens on the Ticker. The target is held weakly: a tween of a destroyed target stops silently.
// A tween first moves on the frame after the one it was made in; its clock starts when it is made.
// Each frame every tween sets its values and runs onUpdate; then the completions of the frame run,
// in the order the tweens were made. A tween killed before its completion ran does not complete.
// When a tween starts (after its delay), running tweens of the same target give up the properties
// it animates; one left with none stops without completing. A tween still in its delay keeps its
// properties until it starts, so a fade out followed by a delayed fade in plays both.
class Tween {
public:
    static std::shared_ptr<Tween> to(const Ptr<DisplayObject> &target, double seconds, TweenVars vars);
    // For targets that are not display objects (sound channels): `target` identifies them; only
    // `custom` properties apply.
    static std::shared_ptr<Tween> to(const std::shared_ptr<void> &target, double seconds, TweenVars vars);
    // Any other shared pointer: a Ptr<Sprite> would convert to both overloads above.
    template <class T>
    static std::shared_ptr<Tween> to(const std::shared_ptr<T> &target, double seconds, TweenVars vars) {
        if constexpr (std::is_convertible_v<T *, DisplayObject *>)
            return to(Ptr<DisplayObject>(target), seconds, std::move(vars));
        else
            return to(std::shared_ptr<void>(target), seconds, std::move(vars));
    }
    // Stops every tween of the target without completing it.
    static void killTweensOf(const void *target);
    static bool isTweening(const void *target);

    void kill();
    bool finished() const { return finished_; }

    Tween(std::weak_ptr<void> target, const void *key, double seconds, TweenVars vars);

private:
    struct Track {
        TweenProperty property;
        double from = 0;
    };
    static std::shared_ptr<Tween> schedule(std::shared_ptr<Tween> tween);
    static bool stepAll(double now);
    static void dropAll();
    // Returns true on the frame the tween reaches its end.
    bool step(double now);
    void begin();
    void giveUp(const std::vector<Track> &taken);

    std::weak_ptr<void> target_;
    const void *key_;
    double durationMs_;
    double delayMs_;
    TweenVars vars_;
    std::vector<Track> tracks_;
    double start_ = -1; // ms, once started
    double created_ = 0;
    bool finished_ = false;
    bool killed_ = false;
};
