#include "platform/anim/Tween.h"

#include "platform/scene/DisplayObject.h"

namespace {

// The display properties a tween drives, by the names that replace them in running tweens.
struct DisplayProperty {
    const char *name;
    std::optional<double> TweenVars::*value;
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
};

const DisplayProperty displayProperties[] = {
    {"x", &TweenVars::x, &DisplayObject::x, &DisplayObject::setX},
    {"y", &TweenVars::y, &DisplayObject::y, &DisplayObject::setY},
    {"alpha", &TweenVars::alpha, &DisplayObject::alpha, &DisplayObject::setAlpha},
    {"scaleX", &TweenVars::scaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {"scaleY", &TweenVars::scaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {"width", &TweenVars::width, &DisplayObject::width, &DisplayObject::setWidth},
    {"height", &TweenVars::height, &DisplayObject::height, &DisplayObject::setHeight},
};

} // namespace

std::shared_ptr<Tween> Tween::to(const Ptr<DisplayObject> &target, double seconds, TweenVars vars) {
    // Raw pointer: the tween holds the target weakly and calls these only while it is alive.
    DisplayObject *object = target.get();
    std::vector<TweenProperty> properties;
    for (const auto &p : displayProperties)
        if (const auto &to = vars.*p.value)
            properties.push_back({p.name, *to, [object, get = p.get] { return (object->*get)(); },
                                  [object, set = p.set](double v) { (object->*set)(v); }});
    std::ranges::move(vars.custom, std::back_inserter(properties));
    vars.custom = std::move(properties);
    return schedule(std::make_shared<Tween>(target, object, seconds, std::move(vars)));
}
