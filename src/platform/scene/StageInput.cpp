#include "platform/scene/StageInput.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Sprite.h"

#include <QLineF>
#include <algorithm>

namespace {

// A second press this close in time (Ticker milliseconds) and place to the first is a double tap.
constexpr double doubleTapMs = 300;
constexpr double doubleTapDistance = 40;
// A desktop zoom gesture without an end (ctrl+wheel) ends after this long without updates.
constexpr double zoomIdleMs = 300;

Ptr<DisplayObject> hold(DisplayObject *o) {
    return o ? o->weak_from_this().lock() : nullptr;
}

Event makeEvent(EventType type, QPointF pos, int pointerId) {
    Event e;
    e.type = type;
    e.stagePos = pos;
    e.pointerId = pointerId;
    return e;
}

// The path is held for the whole dispatch: a listener may remove (and release) any of its objects.
void bubble(Event &event, DisplayObject *target) {
    event.target = target;
    std::vector<Ptr<DisplayObject>> path;
    for (DisplayObject *o = target; o; o = o->parent())
        if (auto held = hold(o)) path.push_back(std::move(held));
    for (const auto &o : path) {
        o->dispatchToListeners(event);
        if (event.propagationStopped) break;
    }
}

void toStage(Stage &stage, Event &event, DisplayObject *target) {
    const auto keep = hold(&stage);
    event.target = target;
    stage.dispatchToListeners(event);
}

QPointF clampInto(QPointF p, const std::optional<QRectF> &limits) {
    if (!limits) return p;
    return {std::clamp(p.x(), limits->left(), limits->right()),
            std::clamp(p.y(), limits->top(), limits->bottom())};
}

QPointF inParentSpace(const DisplayObject &o, QPointF stagePos) {
    return o.parent() ? o.parent()->globalToLocal(stagePos) : stagePos;
}

} // namespace

int Stage::Impl::downCount() const {
    return int(std::count_if(pointers.begin(), pointers.end(), [](const auto &p) { return p.second.down; }));
}

DisplayObject *Stage::Impl::targetAt(Stage &stage, QPointF pos) {
    DisplayObject *target = stage.hitTarget(pos);
    return target ? target : &stage;
}

void Stage::Impl::down(Stage &stage, QPointF pos, int id) {
    Pointer &pointer = pointers[id];
    if (pointer.down) return;
    pointer.down = true;
    pointer.pos = pos;
    if (downCount() > 1) {
        if (!pinch.active() && downCount() == 2 && id != 0 && primary > 0) {
            pinch.first = primary;
            pinch.second = id;
            beginPinch(stage);
        }
        return;
    }
    primary = id;
    stage.lastPos_ = pos;
    const auto target = hold(targetAt(stage, pos));
    updateUnder(pointer, id, target.get());
    pointer.pressTarget = target;
    pointer.clickable = true;
    Event press = makeEvent(EventType::Press, pos, id);
    bubble(press, target.get());

    const double now = Ticker::instance().now();
    if (lastTap && now - lastTap->time <= doubleTapMs &&
        QLineF(lastTap->pos, pos).length() <= doubleTapDistance) {
        lastTap.reset();
        Event tap = makeEvent(EventType::DoubleTap, pos, id);
        bubble(tap, target.get());
    } else {
        lastTap = Tap{now, pos};
    }
}

void Stage::Impl::move(Stage &stage, QPointF pos, int id) {
    auto it = pointers.find(id);
    if (it == pointers.end()) {
        if (id != 0) return;
        it = pointers.emplace(0, Pointer{}).first; // a mouse that moves before any press
    }
    it->second.pos = pos;
    if (pinch.active() && (id == pinch.first || id == pinch.second)) updatePinch();
    const bool isPrimary = id == primary || (primary < 0 && id == 0);
    if (!isPrimary) return;
    stage.lastPos_ = pos;
    followDrag(stage, id, pos);
    const auto target = hold(targetAt(stage, pos));
    updateUnder(it->second, id, target.get());
    Event moved = makeEvent(EventType::Move, pos, id);
    toStage(stage, moved, target.get());
}

// Release, then release-anywhere, then click: the order the screens' handlers were written for.
void Stage::Impl::up(Stage &stage, QPointF pos, int id) {
    const auto it = pointers.find(id);
    if (it == pointers.end() || !it->second.down) return;
    it->second.down = false;
    it->second.pos = pos;
    if (pinch.active() && (id == pinch.first || id == pinch.second)) endPinch();
    if (id != primary) {
        if (id != 0) pointers.erase(it);
        return;
    }
    primary = -1;
    stage.lastPos_ = pos;
    const auto target = hold(targetAt(stage, pos));
    updateUnder(it->second, id, target.get());
    const auto pressed = it->second.pressTarget.lock();
    const bool clickable = it->second.clickable;
    it->second.pressTarget.reset();
    if (id != 0) pointers.erase(it); // a lifted finger is gone, with what it was over

    Event release = makeEvent(EventType::Release, pos, id);
    bubble(release, target.get());
    Event anywhere = makeEvent(EventType::ReleaseAnywhere, pos, id);
    toStage(stage, anywhere, target.get());
    if (clickable && pressed && pressed == target) {
        Event click = makeEvent(EventType::Click, pos, id);
        bubble(click, target.get());
    }
}

void Stage::Impl::cancel(Stage &stage, int id) {
    const auto it = pointers.find(id);
    if (it == pointers.end()) return;
    const bool down = it->second.down;
    const QPointF pos = it->second.pos;
    if (pinch.active() && (id == pinch.first || id == pinch.second)) endPinch();
    if (id == primary) primary = -1;
    if (id != 0) {
        pointers.erase(it);
    } else {
        it->second.down = false;
        it->second.pressTarget.reset();
    }
    // Whoever follows the pointer (a capture) must not wait for its release.
    if (!down) return;
    Event lost = makeEvent(EventType::PointerCancel, pos, id);
    toStage(stage, lost, &stage);
}

void Stage::Impl::wheel(Stage &stage, QPointF pos, double steps) {
    const auto target = hold(targetAt(stage, pos));
    Event e = makeEvent(EventType::Wheel, pos, 0);
    e.wheelSteps = steps;
    bubble(e, target.get());
}

void Stage::Impl::zoom(Stage &stage, QPointF pos, double factor, PinchPhase phase) {
    if (phase == PinchPhase::Begin) {
        if (zoomState.active) endZoom();
        const auto target = hold(targetAt(stage, pos));
        zoomState = {true, factor, pos, target, Ticker::instance().now(), zoomState.generation + 1};
        Event e = makeEvent(EventType::Pinch, pos, 0);
        e.phase = PinchPhase::Begin;
        e.scale = zoomState.scale;
        bubble(e, target.get());
        watchZoomIdle(stage);
        return;
    }
    if (!zoomState.active) {
        if (phase == PinchPhase::End) return;
        zoom(stage, pos, 1.0, PinchPhase::Begin);
    }
    zoomState.scale *= factor;
    zoomState.pos = pos;
    zoomState.lastUpdate = Ticker::instance().now();
    if (phase == PinchPhase::End) {
        endZoom();
        return;
    }
    const auto target = zoomState.target.lock();
    Event e = makeEvent(EventType::Pinch, pos, 0);
    e.scale = zoomState.scale;
    bubble(e, target.get());
}

void Stage::Impl::endZoom() {
    zoomState.active = false;
    const auto target = zoomState.target.lock();
    Event e = makeEvent(EventType::Pinch, zoomState.pos, 0);
    e.phase = PinchPhase::End;
    e.scale = zoomState.scale;
    bubble(e, target.get());
}

void Stage::Impl::watchZoomIdle(Stage &stage) {
    const WeakPtr<DisplayObject> weakStage = stage.weak_from_this();
    const unsigned generation = zoomState.generation;
    Ticker::instance().addFrameTask([weakStage, generation](double now) {
        const auto held = weakStage.lock();
        if (!held) return false;
        auto &s = static_cast<Stage &>(*held);
        Impl &d = *s.d_;
        if (!d.zoomState.active || d.zoomState.generation != generation) return false;
        if (now - d.zoomState.lastUpdate < zoomIdleMs) return true;
        d.endZoom();
        return false;
    });
}

void Stage::Impl::beginPinch(Stage &stage) {
    const QPointF a = pointers[pinch.first].pos, b = pointers[pinch.second].pos;
    pinch.startDistance = std::max(1.0, QLineF(a, b).length());
    pinch.scale = 1;
    const QPointF centre = (a + b) / 2;
    const auto target = hold(targetAt(stage, centre));
    pinch.target = target;
    pointers[pinch.first].clickable = false; // fingers lifted after a pinch do not click
    Event e = makeEvent(EventType::Pinch, centre, pinch.second);
    e.phase = PinchPhase::Begin;
    bubble(e, target.get());
}

void Stage::Impl::updatePinch() {
    const QPointF a = pointers[pinch.first].pos, b = pointers[pinch.second].pos;
    pinch.scale = QLineF(a, b).length() / pinch.startDistance;
    const auto target = pinch.target.lock();
    Event e = makeEvent(EventType::Pinch, (a + b) / 2, pinch.second);
    e.scale = pinch.scale;
    bubble(e, target.get());
}

void Stage::Impl::endPinch() {
    const QPointF a = pointers[pinch.first].pos, b = pointers[pinch.second].pos;
    const auto target = pinch.target.lock();
    Event e = makeEvent(EventType::Pinch, (a + b) / 2, pinch.second);
    e.phase = PinchPhase::End;
    e.scale = pinch.scale;
    pinch = Pinch{};
    bubble(e, target.get());
}

// Roll-outs go to each object the pointer is no longer over (neither it nor a descendant is the
// target), innermost first; they do not bubble.
void Stage::Impl::updateUnder(Pointer &pointer, int id, DisplayObject *target) {
    std::vector<Ptr<DisplayObject>> now;
    for (DisplayObject *o = target; o; o = o->parent())
        if (auto held = hold(o)) now.push_back(std::move(held));
    std::vector<Ptr<DisplayObject>> left;
    for (const auto &weak : pointer.under)
        if (auto o = weak.lock(); o && std::find(now.begin(), now.end(), o) == now.end()) left.push_back(o);
    pointer.under.assign(now.begin(), now.end());
    const QPointF pos = pointer.pos;
    for (const auto &o : left) {
        Event out = makeEvent(EventType::RollOut, pos, id);
        out.target = o.get();
        o->dispatchToListeners(out);
    }
}

void Stage::Impl::beginDrag(Stage &stage, Sprite *sprite, bool lockCenter, std::optional<QRectF> limits) {
    const int id = primary >= 0 ? primary : 0;
    const auto it = pointers.find(id);
    const QPointF pointer = inParentSpace(*sprite, it != pointers.end() ? it->second.pos : stage.lastPos_);
    const QPointF offset = lockCenter ? QPointF() : QPointF(sprite->x(), sprite->y()) - pointer;
    if (limits) limits = limits->normalized();
    drag = Drag{sprite->weak_from_this(), id, offset, limits};
    if (lockCenter) {
        const QPointF p = clampInto(pointer, limits);
        sprite->setPosition(p.x(), p.y());
    }
}

void Stage::Impl::followDrag(Stage &stage, int id, QPointF pos) {
    if (!drag || drag->pointerId != id) return;
    const auto sprite = drag->sprite.lock();
    if (!sprite || sprite->stage() != &stage) {
        drag.reset();
        return;
    }
    const QPointF p = clampInto(inParentSpace(*sprite, pos) + drag->offset, drag->limits);
    sprite->setPosition(p.x(), p.y());
}
