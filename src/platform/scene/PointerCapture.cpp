#include "platform/scene/PointerCapture.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Stage.h"

struct PointerCapture::State {
    WeakPtr<DisplayObject> stage, object;
    int pointerId = 0;
    Handlers handlers;
    int move = 0, release = 0, cancel = 0, removed = 0;
};

PointerCapture::~PointerCapture() {
    stop();
}

bool PointerCapture::start(DisplayObject &object, int pointerId, Handlers handlers) {
    stop();
    Stage *stage = object.stage();
    if (!stage) return false;
    auto state = std::make_shared<State>();
    state->stage = stage->weak_from_this();
    state->object = object.weak_from_this();
    state->pointerId = pointerId;
    state->handlers = std::move(handlers);
    const std::weak_ptr<State> weak = state;
    // A listener runs only while this capture is the one running: a stopped one is never called.
    const auto forward = [this, weak](auto run) {
        return [this, weak, run](const Event &e) {
            const auto s = weak.lock();
            if (s && s == state_ && (e.type == EventType::RemovedFromStage || e.pointerId == s->pointerId))
                run(*s, e);
        };
    };
    state->move = stage->addEventListener(EventType::Move, forward([](State &s, const Event &e) {
                                              if (s.handlers.move) s.handlers.move(e);
                                          }));
    state->release =
        stage->addEventListener(EventType::ReleaseAnywhere, forward([this](State &s, const Event &e) {
                                    const Listener release = s.handlers.release;
                                    end([&] {
                                        if (release) release(e);
                                    });
                                }));
    const auto cancel = forward([this](State &s, const Event &) { end(s.handlers.cancel); });
    state->cancel = stage->addEventListener(EventType::PointerCancel, cancel);
    state->removed = object.addEventListener(EventType::RemovedFromStage, cancel);
    state_ = std::move(state);
    return true;
}

void PointerCapture::stop() {
    const std::shared_ptr<State> s = std::exchange(state_, nullptr);
    if (!s) return;
    if (const auto stage = s->stage.lock()) {
        stage->removeEventListener(s->move);
        stage->removeEventListener(s->release);
        stage->removeEventListener(s->cancel);
    }
    if (const auto object = s->object.lock()) object->removeEventListener(s->removed);
}

void PointerCapture::end(const std::function<void()> &handler) {
    const std::function<void()> run = handler;
    stop();
    if (run) run();
}
