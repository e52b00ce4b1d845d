#pragma once

#include "platform/media/AudioEngine.h"

#include <QObject>
#include <map>

class QAudioOutput;
class QMediaPlayer;

// Channels on Qt Multimedia: one QMediaPlayer with its own QAudioOutput per channel, streaming
// the file as it plays.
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
        QMediaPlayer *player;
        QAudioOutput *output;
        Ended ended;
        Failed failed;
    };
    // Forgets the channel and stops its player; the player is deleted on a later turn, since this
    // may run inside one of its own signals.
    Ended release(Channel channel);
    // The channel could not play: released, and its caller told why.
    void fail(Channel channel, const QString &reason);

    std::map<Channel, Voice> voices_;
    Channel nextChannel_ = 1;
};
