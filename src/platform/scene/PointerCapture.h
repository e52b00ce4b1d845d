#pragma once

#include "platform/scene/Event.h"

#include <functional>
#include <memory>

class DisplayObject;

// After a press on an object, follows that one pointer wherever it goes on the stage: each of its
// moves, then its release anywhere, which ends the capture. The capture ends with `cancel` instead
// when the pointer is lost without a release (Stage::pointerCancel) or when the object leaves the
// stage, so no gesture waits for a release that will never come. Stopping it, or destroying it,
// runs no handler. The stage's listeners hold nothing but the capture, weakly.
class PointerCapture {
public:
    struct Handlers {
        Listener move;
        Listener release;
        std::function<void()> cancel;
    };

    PointerCapture() = default;
    PointerCapture(const PointerCapture &) = delete;
    PointerCapture &operator=(const PointerCapture &) = delete;
    ~PointerCapture();

    // Starts following `pointerId` for `object`, on its stage; a capture running is stopped first.
    // False, and nothing follows, when the object is on no stage.
    bool start(DisplayObject &object, int pointerId, Handlers handlers);
    void stop();
    bool active() const { return state_ != nullptr; }

private:
    struct State;
    // Stops, then runs what ended the capture: the handler may start a new one.
    void end(const std::function<void()> &handler);
    std::shared_ptr<State> state_;
};
