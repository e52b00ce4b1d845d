#include "platform/media/RecordingAudioEngine.h"

RecordingAudioEngine &RecordingAudioEngine::install() {
    auto engine = std::make_unique<RecordingAudioEngine>();
    RecordingAudioEngine &installed = *engine;
    setInstance(std::move(engine));
    return installed;
}

AudioEngine::Channel RecordingAudioEngine::play(const QString &filePath, double volume, Ended ended,
                                                Failed failed) {
    const Channel channel = nextChannel_++;
    calls_.push_back({Call::Play, channel, filePath, volume});
    live_.emplace(channel, Live{filePath, volume, std::move(ended), std::move(failed)});
    return channel;
}

void RecordingAudioEngine::setVolume(Channel channel, double volume) {
    calls_.push_back({Call::Volume, channel, {}, volume});
    if (const auto it = live_.find(channel); it != live_.end()) it->second.volume = volume;
}

void RecordingAudioEngine::stop(Channel channel) {
    calls_.push_back({Call::Stop, channel, {}, 0});
    live_.erase(channel);
}

void RecordingAudioEngine::stopAll() {
    calls_.push_back({Call::StopAll, 0, {}, 0});
    live_.clear();
}

QStringList RecordingAudioEngine::played() const {
    QStringList paths;
    for (const Call &call : calls_)
        if (call.kind == Call::Play) paths << call.path;
    return paths;
}

std::vector<RecordingAudioEngine::Voice> RecordingAudioEngine::playing() const {
    std::vector<Voice> voices;
    for (const auto &[channel, live] : live_)
        voices.push_back({channel, live.path, live.volume});
    return voices;
}

AudioEngine::Channel RecordingAudioEngine::channelOf(const QString &path) const {
    for (auto it = live_.rbegin(); it != live_.rend(); ++it)
        if (it->second.path == path || it->second.path.endsWith(QLatin1Char('/') + path)) return it->first;
    return 0;
}

double RecordingAudioEngine::volume(Channel channel) const {
    const auto it = live_.find(channel);
    return it == live_.end() ? -1 : it->second.volume;
}

bool RecordingAudioEngine::finish(Channel channel) {
    const auto it = live_.find(channel);
    if (it == live_.end()) return false;
    const Ended ended = std::move(it->second.ended);
    live_.erase(it);
    if (ended) ended();
    return true;
}

bool RecordingAudioEngine::fail(Channel channel, const QString &reason) {
    const auto it = live_.find(channel);
    if (it == live_.end()) return false;
    const Failed failed = std::move(it->second.failed);
    live_.erase(it);
    if (failed) failed(reason);
    return true;
}
