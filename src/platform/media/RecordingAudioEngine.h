#pragma once

#include "platform/media/AudioEngine.h"

#include <QStringList>
#include <map>
#include <vector>

// A silent engine for tests: it records every call, keeps what is "sounding" until it is stopped
// or the test ends its playback, and never ends a channel by itself.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        enum Kind { Play, Volume, Stop, StopAll } kind;
        Channel channel = 0; // 0 for StopAll
        QString path;        // Play only
        double volume = 0;   // Play and Volume
    };
    struct Voice {
        Channel channel;
        QString path;
        double volume;
    };

    // Makes an engine, installs it as the AudioEngine instance and gives it.
    static RecordingAudioEngine &install();

    Channel play(const QString &filePath, double volume, Ended ended = {}, Failed failed = {}) override;
    void setVolume(Channel channel, double volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

    const std::vector<Call> &calls() const { return calls_; }
    // The paths of every play() so far, in order.
    QStringList played() const;
    // The channels sounding now, oldest first.
    std::vector<Voice> playing() const;
    // The channel sounding `path` (the newest when several do), or 0. `path` is the whole file
    // path or its tail from a folder ("sonidos/CREDITOS.mp3").
    Channel channelOf(const QString &path) const;
    bool isPlaying(const QString &path) const { return channelOf(path) != 0; }
    double volume(Channel channel) const; // -1 when the channel is not sounding
    // Playback of the channel reaches the end of its file: the channel finishes and its end notice
    // runs. Returns false when the channel was not sounding.
    bool finish(Channel channel);
    // The channel's file turns out not to play: the channel finishes and its failure notice runs.
    bool fail(Channel channel, const QString &reason = QStringLiteral("cannot decode"));
    // Forgets the record of calls (what is sounding stays).
    void clearCalls() { calls_.clear(); }

private:
    struct Live {
        QString path;
        double volume;
        Ended ended;
        Failed failed;
    };
    std::vector<Call> calls_;
    std::map<Channel, Live> live_;
    Channel nextChannel_ = 1;
};
