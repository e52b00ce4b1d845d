#pragma once

#include <QPointF>
#include <functional>

class DisplayObject;

enum class EventType {
    Press,           // pointer down on the target; bubbles
    Release,         // pointer up over the target; bubbles
    Click,           // press and release on the same target; bubbles
    RollOut,         // the pointer left this object and all its descendants; per listener, no bubbling
    ReleaseAnywhere, // pointer up anywhere; delivered to the stage's listeners only
    Move,            // pointer moved; delivered to the stage's listeners only
    PointerCancel,   // a pressed pointer lost without a release; to the stage's listeners only
    DoubleTap,       // second press close in time and place to the first; bubbles
    Pinch,           // two-finger (or ctrl+wheel) zoom gesture on the target; bubbles
    Wheel,           // mouse wheel over the target; bubbles
    AddedToStage,    // the object became part of the stage's tree; to the object only
    RemovedFromStage // the object left the stage's tree; to the object only
};

enum class PinchPhase { Begin, Update, End };

struct Event {
    EventType type;
    DisplayObject *target = nullptr;        // the object the event happened on
    DisplayObject *currentTarget = nullptr; // the object whose listener runs now
    QPointF stagePos;                       // pointer position in stage (device) pixels
    int pointerId = 0;                      // 0 for the mouse, the touch point id otherwise
    double scale = 1.0;                     // Pinch: scale relative to the gesture's start
    PinchPhase phase = PinchPhase::Update;  // Pinch
    double wheelSteps = 0;                  // Wheel: notches, positive away from the user
    mutable bool propagationStopped = false;
    void stopPropagation() const { propagationStopped = true; }
};

using Listener = std::function<void(const Event &)>;
