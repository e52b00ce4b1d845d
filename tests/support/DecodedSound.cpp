#include "support/DecodedSound.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int decodeTimeoutMs = 120000;

} // namespace

std::vector<double> DecodedSound::levels(double windowSeconds) const {
    std::vector<double> out;
    const size_t window = std::max<size_t>(1, size_t(windowSeconds * rate));
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        out.push_back(std::sqrt(sum / window));
    }
    return out;
}

DecodedSound decodeMp3(const QString &path) {
    DecodedSound sound;
    QTemporaryDir dir;
    const QString wav = dir.filePath("decoded.wav");
    QProcess mpg123;
    mpg123.start("mpg123", {"-q", "-w", wav, path});
    if (!mpg123.waitForFinished(decodeTimeoutMs) || mpg123.exitCode() != 0) {
        sound.error =
            "mpg123 failed: " + QString::fromUtf8(mpg123.readAllStandardError()) + mpg123.errorString();
        return sound;
    }
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly)) {
        sound.error = "decodes to nothing";
        return sound;
    }
    const QByteArray data = file.readAll();
    int channels = 0, bits = 0;
    qsizetype dataAt = -1;
    quint32 dataBytes = 0;
    for (qsizetype at = 12; at + 8 <= data.size();) { // RIFF chunks after "RIFF....WAVE"
        const QByteArray id = data.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at + 4);
        if (id == "fmt " && at + 24 <= data.size()) {
            channels = qFromLittleEndian<quint16>(data.constData() + at + 10);
            sound.rate = int(qFromLittleEndian<quint32>(data.constData() + at + 12));
            bits = qFromLittleEndian<quint16>(data.constData() + at + 22);
        }
        if (id == "data") {
            dataAt = at + 8;
            dataBytes = quint32(std::min<qsizetype>(size, data.size() - dataAt));
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (sound.rate <= 0 || channels <= 0 || bits != 16 || dataAt < 0) {
        sound.error = "decodes to a WAV without a 16-bit format";
        sound.rate = 0;
        return sound;
    }
    const qsizetype frames = dataBytes / (2 * channels);
    sound.samples.reserve(size_t(frames));
    const char *pcm = data.constData() + dataAt;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        double sum = 0;
        for (int channel = 0; channel < channels; ++channel)
            sum += qFromLittleEndian<qint16>(pcm + 2 * (frame * channels + channel));
        sound.samples.push_back(float(sum / channels / 32768.0));
    }
    return sound;
}
