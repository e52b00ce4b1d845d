#include "platform/media/AudioEngine.h"

#include "platform/core/ServiceInstance.h"
#include "platform/media/MediaModule.h"

#include <QObject>
#include <set>

namespace {

// The engine of the media module, loaded when the first sound is asked for. Without the module
// every sound fails, on a later turn, saying so.
class ModuleAudioEngine final : public AudioEngine {
public:
    Channel play(const QString &filePath, double volume, Ended ended, Failed failed) override {
        if (loaded_) return loaded_->play(filePath, volume, std::move(ended), std::move(failed));
        const Channel channel = nextChannel_++;
        failing_.insert(channel);
        QMetaObject::invokeMethod(
            &context_,
            [this, channel, filePath, failed = std::move(failed)] {
                if (failing_.erase(channel) && failed) failed(filePath + ": no sound module");
            },
            Qt::QueuedConnection);
        return channel;
    }
    void setVolume(Channel channel, double volume) override {
        if (loaded_) loaded_->setVolume(channel, volume);
    }
    void stop(Channel channel) override {
        if (loaded_) loaded_->stop(channel);
        failing_.erase(channel);
    }
    void stopAll() override {
        if (loaded_) loaded_->stopAll();
        failing_.clear();
    }

private:
    const std::unique_ptr<AudioEngine> loaded_ = MediaModule::loadEngine();
    // Without the module: channels whose failure is still to be told; a gone engine tells none.
    QObject context_;
    std::set<Channel> failing_;
    Channel nextChannel_ = 1;
};

using Instance = ServiceInstance<AudioEngine, ModuleAudioEngine>;

} // namespace

AudioEngine &AudioEngine::instance() {
    return Instance::get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    Instance::set(std::move(engine));
}
