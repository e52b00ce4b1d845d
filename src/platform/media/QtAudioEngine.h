#pragma once

#include "platform/media/AudioEngine.h"

#include <QObject>
#include <map>

class QAudioSink;
class QTimer;

// Channels on Qt Multimedia's audio output: one QAudioSink per channel, pulling from an MP3
// decoder as it plays. Without an audio output a channel is silent and ends when its file would
// have ended.
class QtAudioEngine : public QObject, public AudioEngine {
    Q_OBJECT
public:
    QtAudioEngine();
    ~QtAudioEngine() override;

    Channel play(const QString &filePath, double volume, Ended ended = {}, Failed failed = {}) override;
    void setVolume(Channel channel, double volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

private:
    struct Voice {
        QAudioSink *sink = nullptr; // owns the decoder; none while silent or failed
        QTimer *silence = nullptr;  // the rest of the file's time, when nothing can be heard
        Ended ended;
        Failed failed;
    };
    void startSink(Channel channel, const QString &filePath, double volume);
    // Nothing can be heard: the channel ends after the rest of its file's time.
    void goSilent(Channel channel, qint64 remainingMs);
    void end(Channel channel);
    // Forgets the channel and stops its sink; the sink and its decoder are deleted on a later
    // turn, since this may run inside one of the sink's own signals.
    Ended release(Channel channel);
    // The channel could not play: released, and its caller told why on a later turn.
    void fail(Channel channel, const QString &reason);

    std::map<Channel, Voice> voices_;
    Channel nextChannel_ = 1;
};
