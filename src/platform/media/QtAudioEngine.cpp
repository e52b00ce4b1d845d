#include "platform/media/QtAudioEngine.h"

#include "platform/media/Mp3Stream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <QtDebug>
#include <algorithm>
#include <memory>

QtAudioEngine::QtAudioEngine() = default;

QtAudioEngine::~QtAudioEngine() {
    // The sinks and timers go with this object, their parent.
    for (auto &[channel, voice] : voices_)
        if (voice.sink) voice.sink->stop();
}

AudioEngine::Channel QtAudioEngine::play(const QString &filePath, double volume, Ended ended, Failed failed) {
    const Channel channel = nextChannel_++;
    voices_.emplace(channel, Voice{nullptr, nullptr, std::move(ended), std::move(failed)});
    startSink(channel, filePath, volume);
    return channel;
}

void QtAudioEngine::startSink(Channel channel, const QString &filePath, double volume) {
    auto stream = std::make_unique<Mp3Stream>();
    QString error;
    if (!stream->openFile(filePath, &error)) {
        fail(channel, filePath + ": " + error);
        return;
    }
    const qint64 durationMs = stream->durationMs();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        static bool told = false;
        if (!std::exchange(told, true)) qInfo() << "QtAudioEngine: no audio output, sounds are silent";
        goSilent(channel, durationMs);
        return;
    }
    auto *sink = new QAudioSink(device, stream->format(), this);
    Mp3Stream *source = stream.release();
    source->setParent(sink);
    sink->setVolume(volume);
    voices_.at(channel).sink = sink;
    // An output that fails, at the start or later, leaves the channel silent for the rest of its file.
    const auto lost = [this, channel, sink, filePath, durationMs] {
        qWarning() << "QtAudioEngine: the audio output failed for" << filePath << "error" << sink->error();
        const qint64 heardMs = sink->processedUSecs() / 1000;
        voices_.at(channel).sink = nullptr;
        sink->disconnect(this);
        sink->deleteLater();
        goSilent(channel, std::max<qint64>(0, durationMs - heardMs));
    };
    connect(sink, &QAudioSink::stateChanged, this, [this, channel, sink, source, lost](QAudio::State state) {
        if (state == QAudio::IdleState && source->finished())
            end(channel);
        else if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            lost();
    });
    sink->start(source);
    if (sink->state() == QAudio::StoppedState && sink->error() != QAudio::NoError) lost();
}

void QtAudioEngine::goSilent(Channel channel, qint64 remainingMs) {
    auto *silence = new QTimer(this);
    silence->setSingleShot(true);
    silence->setInterval(std::chrono::milliseconds(remainingMs));
    connect(silence, &QTimer::timeout, this, [this, channel] { end(channel); });
    voices_.at(channel).silence = silence;
    silence->start();
}

void QtAudioEngine::end(Channel channel) {
    // Released first: the notice may start the next channel or stop everything.
    if (const Ended notice = release(channel)) notice();
}

void QtAudioEngine::setVolume(Channel channel, double volume) {
    if (const auto it = voices_.find(channel); it != voices_.end() && it->second.sink)
        it->second.sink->setVolume(volume);
}

void QtAudioEngine::stop(Channel channel) {
    release(channel);
}

void QtAudioEngine::stopAll() {
    while (!voices_.empty())
        release(voices_.begin()->first);
}

void QtAudioEngine::fail(Channel channel, const QString &reason) {
    QTimer::singleShot(0, this, [this, channel, reason] {
        const auto it = voices_.find(channel);
        if (it == voices_.end()) return;
        const Failed failed = std::move(it->second.failed);
        release(channel);
        if (failed) failed(reason);
    });
}

AudioEngine::Ended QtAudioEngine::release(Channel channel) {
    const auto it = voices_.find(channel);
    if (it == voices_.end()) return {};
    Voice voice = std::move(it->second);
    voices_.erase(it);
    if (voice.sink) {
        voice.sink->disconnect(this);
        voice.sink->stop();
        voice.sink->deleteLater();
    }
    if (voice.silence) {
        voice.silence->stop();
        voice.silence->deleteLater();
    }
    return std::move(voice.ended);
}

// What the media module exports (MediaModule::factoryName): the program reaches Qt Multimedia only
// through it.
extern "C" Q_DECL_EXPORT AudioEngine *createAudioEngine() {
    return new QtAudioEngine;
}
