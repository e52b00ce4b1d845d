#pragma once

#include <QString>
#include <functional>
#include <memory>

// Sound playback: each play() starts a file from its beginning on a new channel. A channel lives
// until its file ends, it is stopped, or every channel is stopped.
class AudioEngine {
public:
    using Channel = quint64; // 0 is never a channel
    using Ended = std::function<void()>;
    using Failed = std::function<void(const QString &reason)>;

    virtual ~AudioEngine() = default;

    // Starts the file at `volume` (0 to 1). `ended` runs once when playback reaches the end of the
    // file, never inside this call and never after the channel was stopped. A file that cannot be
    // read or decoded ends its channel and calls `failed` with the reason instead, never `ended`, so
    // a looping caller cannot spin on it.
    virtual Channel play(const QString &filePath, double volume, Ended ended = {}, Failed failed = {}) = 0;
    // Unknown or finished channels are ignored by these three.
    virtual void setVolume(Channel channel, double volume) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void stopAll() = 0;

    // The engine in use: the Qt Multimedia one unless another was installed.
    static AudioEngine &instance();
    // Tests install a recording engine; nullptr goes back to the Qt one (made when next needed).
    // The engine replaced is destroyed, which silences it.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
};
