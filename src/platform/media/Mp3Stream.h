#pragma once

#include <QAudioFormat>
#include <QIODevice>

struct mpg123_handle_struct;

// An MP3 file decoded as it is read: a sequential device of 16-bit PCM in the file's own rate and
// channel count, for an audio sink to pull from. The file is opened and its first frame checked
// by openFile(), so a file that is missing or not an MP3 fails there and not while it plays.
class Mp3Stream : public QIODevice {
    Q_OBJECT
public:
    explicit Mp3Stream(QObject *parent = nullptr);
    ~Mp3Stream() override;

    // Opens the file for reading; on failure `error` says why.
    bool openFile(const QString &filePath, QString *error);
    QAudioFormat format() const { return format_; }
    qint64 durationMs() const { return durationMs_; }
    // The decoder has given its last sample (the end of the file, or a frame it could not decode).
    bool finished() const { return finished_; }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return finished_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    mpg123_handle_struct *decoder_ = nullptr;
    QAudioFormat format_;
    qint64 durationMs_ = 0;
    bool finished_ = false;
};
