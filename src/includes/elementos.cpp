#include "includes/elementos.h"

#include "Main.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"
#include "platform/memory/MemoryReclaim.h"

namespace {
constexpr int framesOfReclaim = 2;
constexpr double lastReclaimDelayMs = 40;
} // namespace

elementos::~elementos() {
    cancel();
}

void elementos::cancel() {
    if (frameListener_) Ticker::instance().removeFrameListener(frameListener_);
    frameListener_ = 0;
}

void elementos::garbageC() {
    Main::log("garbage collector");
    Main::gcCount = 0;
    cancel();
    frameListener_ = Ticker::instance().addFrameListener([this] {
        MemoryReclaim::request();
        if (++Main::gcCount < framesOfReclaim) return;
        cancel();
        Timer::once(lastReclaimDelayMs, [] { MemoryReclaim::request(); });
    });
}
