#include "platform/media/AudioEngine.h"

#include "platform/media/QtAudioEngine.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<AudioEngine> &current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Media players must go while the application object still exists, not at static destruction.
void dropAtExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    qAddPostRoutine([] { current().reset(); });
}

} // namespace

AudioEngine &AudioEngine::instance() {
    if (!current()) {
        dropAtExit();
        current() = std::make_unique<QtAudioEngine>();
    }
    return *current();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    dropAtExit();
    current() = std::move(engine);
}
