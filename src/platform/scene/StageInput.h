#pragma once

#include "platform/scene/Stage.h"

#include <map>
#include <optional>
#include <vector>

// Turns a stage's raw pointer input into display events. The first pointer down is the primary one:
// it alone gives press, release, click, roll-out, move and release-anywhere events; a second touch
// point only makes a pinch with the first.
struct Stage::Impl {
    struct Pointer {
        bool down = false;
        QPointF pos;
        WeakPtr<DisplayObject> pressTarget;
        bool clickable = false;
        std::vector<WeakPtr<DisplayObject>> under; // the target and its ancestors, for roll-outs
    };
    struct Pinch {
        int first = -1, second = -1;
        double startDistance = 1;
        double scale = 1;
        WeakPtr<DisplayObject> target;
        bool active() const { return first >= 0; }
    };
    struct Zoom {
        bool active = false;
        double scale = 1;
        QPointF pos;
        WeakPtr<DisplayObject> target;
        double lastUpdate = 0;
        unsigned generation = 0; // tells the idle check of an earlier gesture to stop
    };
    struct Drag {
        WeakPtr<DisplayObject> sprite;
        int pointerId = 0;
        QPointF offset; // sprite position minus pointer position, in the parent's space
        std::optional<QRectF> limits;
    };
    struct Tap {
        double time;
        QPointF pos;
    };

    void down(Stage &stage, QPointF pos, int id);
    void move(Stage &stage, QPointF pos, int id);
    void up(Stage &stage, QPointF pos, int id);
    void cancel(Stage &stage, int id);
    void wheel(Stage &stage, QPointF pos, double steps);
    void zoom(Stage &stage, QPointF pos, double factor, PinchPhase phase);
    void beginDrag(Stage &stage, Sprite *sprite, bool lockCenter, std::optional<QRectF> limits);

    std::map<int, Pointer> pointers;
    int primary = -1;
    std::optional<Tap> lastTap; // the press a second one would make a double tap with
    Pinch pinch;
    Zoom zoomState;
    std::optional<Drag> drag;

private:
    DisplayObject *targetAt(Stage &stage, QPointF pos);
    void updateUnder(Pointer &pointer, int id, DisplayObject *target);
    void followDrag(Stage &stage, int id, QPointF pos);
    void beginPinch(Stage &stage);
    void updatePinch();
    void endPinch();
    void endZoom();
    void watchZoomIdle(Stage &stage);
    int downCount() const;
};
