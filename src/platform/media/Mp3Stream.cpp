/*
 * Wraps an mpg123 decoder as a read-only device that decodes just as much as each read asks for.
 * openFile() must succeed before anything is read, because it creates the decoder and settles the
 * format that readData() uses to size its output.
 */
#include "platform/media/Mp3Stream.h"

#include <QFile>
#include <QtDebug>
#include <mpg123.h>

Mp3Stream::Mp3Stream(QObject *parent) : QIODevice(parent) {}

Mp3Stream::~Mp3Stream() {
    if (decoder_) mpg123_delete(decoder_);
}

bool Mp3Stream::openFile(const QString &filePath, QString *error) {
    int status = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &status);
    // With no handle to ask, the reason has to come from the status code.
    if (!decoder_) {
        *error = QString::fromUtf8(mpg123_plain_strerror(status));
        return false;
    }
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The output keeps the first frame's format for the whole file.
    if (mpg123_open_fixed(decoder_, QFile::encodeName(filePath).constData(), MPG123_MONO | MPG123_STEREO,
                          MPG123_ENC_SIGNED_16) != MPG123_OK) {
        *error = QString::fromUtf8(mpg123_strerror(decoder_));
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) {
        *error = QString::fromUtf8(mpg123_strerror(decoder_));
        return false;
    }
    format_.setSampleRate(int(rate));
    format_.setChannelCount(channels);
    format_.setSampleFormat(QAudioFormat::Int16);
    // A length that is unknown comes back negative and gives a duration of 0. Otherwise 441000
    // samples at 44100 Hz give 10000 ms.
    const off_t samples = mpg123_length(decoder_);
    durationMs_ = samples > 0 ? qint64(samples) * 1000 / rate : 0;
    // Unbuffered keeps QIODevice from reading ahead, so finished_ is not set while bytes still
    // wait in a buffer of its own.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 Mp3Stream::readData(char *data, qint64 maxSize) {
    // Whole samples only: the sink plays what it is given, frame by frame.
    const qint64 frameBytes = format_.bytesPerFrame();
    // For 16-bit stereo a frame is 4 bytes, so a request for 1023 bytes is cut to 1020.
    maxSize -= frameBytes > 0 ? maxSize % frameBytes : maxSize;
    qint64 total = 0;
    while (!finished_ && total < maxSize) {
        size_t done = 0;
        const int status = mpg123_read(decoder_, reinterpret_cast<unsigned char *>(data + total),
                                       size_t(maxSize - total), &done);
        // Counted before the status is looked at, since a call that ends the decoding may still
        // have delivered bytes.
        total += qint64(done);
        if (status == MPG123_DONE) {
            finished_ = true;
        } else if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            qWarning() << "Mp3Stream: decoding stopped:" << mpg123_strerror(decoder_);
            finished_ = true;
        } else if (done == 0 && status == MPG123_OK) {
            // No progress without an error would otherwise loop forever; a new-format notice with
            // no bytes just reads on.
            break;
        }
    }
    return total;
}
