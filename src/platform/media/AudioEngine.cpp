#include "media/AudioEngine.h"

#include "media/QtAudioEngine.h"
#include "platform/core/ServiceInstance.h"

namespace {
using Instance = ServiceInstance<AudioEngine, QtAudioEngine>;
}

AudioEngine &AudioEngine::instance() {
    return Instance::get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    Instance::set(std::move(engine));
}
