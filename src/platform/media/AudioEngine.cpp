/*
 * Gives all callers one shared engine through ServiceInstance, with QtAudioEngine as the default
 * type, and lets it be replaced.
 */
#include "platform/media/AudioEngine.h"

#include "platform/core/ServiceInstance.h"
#include "platform/media/QtAudioEngine.h"

namespace {
using Instance = ServiceInstance<AudioEngine, QtAudioEngine>;
}

AudioEngine &AudioEngine::instance() {
    return Instance::get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    Instance::set(std::move(engine));
}
