#include "platform/media/QtAudioEngine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QtDebug>

QtAudioEngine::QtAudioEngine() = default;

QtAudioEngine::~QtAudioEngine() {
    // Not inside a player's signal: the players can go at once, with their parent.
    for (auto &[channel, voice] : voices_)
        voice.player->stop();
}

AudioEngine::Channel QtAudioEngine::play(const QString &filePath, double volume, Ended ended, Failed failed) {
    const Channel channel = nextChannel_++;
    auto *player = new QMediaPlayer(this);
    auto *output = new QAudioOutput(player);
    output->setVolume(static_cast<float>(volume));
    player->setAudioOutput(output);
    voices_.emplace(channel, Voice{player, output, std::move(ended), std::move(failed)});

    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, channel, filePath](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) fail(channel, filePath + ": not a playable sound");
                if (status != QMediaPlayer::EndOfMedia) return;
                // Released first: the notice may start the next channel or stop everything.
                if (const Ended notice = release(channel)) notice();
            });
    connect(player, &QMediaPlayer::errorOccurred, this,
            [this, channel, filePath](QMediaPlayer::Error, const QString &message) {
                qWarning() << "QtAudioEngine: cannot play" << filePath << message;
                fail(channel, filePath + ": " + message);
            });
    player->setSource(QUrl::fromLocalFile(filePath));
    player->play();
    return channel;
}

void QtAudioEngine::setVolume(Channel channel, double volume) {
    if (const auto it = voices_.find(channel); it != voices_.end())
        it->second.output->setVolume(static_cast<float>(volume));
}

void QtAudioEngine::stop(Channel channel) {
    release(channel);
}

void QtAudioEngine::stopAll() {
    while (!voices_.empty())
        release(voices_.begin()->first);
}

void QtAudioEngine::fail(Channel channel, const QString &reason) {
    const auto it = voices_.find(channel);
    if (it == voices_.end()) return;
    const Failed failed = std::move(it->second.failed);
    release(channel);
    if (failed) failed(reason);
}

AudioEngine::Ended QtAudioEngine::release(Channel channel) {
    const auto it = voices_.find(channel);
    if (it == voices_.end()) return {};
    Voice voice = std::move(it->second);
    voices_.erase(it);
    voice.player->disconnect(this);
    voice.player->stop();
    voice.player->deleteLater();
    return std::move(voice.ended);
}
