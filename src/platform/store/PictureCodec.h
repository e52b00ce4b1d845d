#pragma once

#include <QByteArray>
#include <QImage>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <functional>

struct DecodedPicture {
    QImage image;  // null on failure
    QString error; // empty exactly on success
    bool ok() const { return error.isEmpty(); }
};

// Decoding of downloaded pictures and encoding of pictures to store. The heavy work runs on a
// worker thread; completions arrive on the GUI thread on a later turn of the event loop than the
// call. A completion that outlives its caller must check that the caller is still there.
class PictureCodec {
public:
    // Held on a worker while it decodes: at most two decodes run at once, so a screen that asks for
    // many pictures holds no more than two full-size pictures being decoded.
    class DecodeTurn {
    public:
        DecodeTurn();
        ~DecodeTurn();
        DecodeTurn(const DecodeTurn &) = delete;
        DecodeTurn &operator=(const DecodeTurn &) = delete;
    };

    // Decodes `data` at `scale` of its own size, straight to floor(size x scale) pixels (at least
    // 1 x 1; no resampling at scale 1). `naturalSize` gets the picture's own size; on failure the
    // picture is null and `error` says why.
    static QImage readScaled(const QByteArray &data, double scale, QSize *naturalSize, QString *error);
    // Decodes at the picture's own pixel size. Data that ends early is an error even where the
    // decoder would fill in the rest: a JPEG must end with its end-of-image marker and a PNG with
    // its end chunk.
    // Given a format, the picture is also converted to it on the worker (one ready to draw fast).
    static void decode(QByteArray data, std::function<void(const DecodedPicture &)> done,
                       QImage::Format format = QImage::Format_Invalid);
    static void encodeJpeg(QImage image, int quality, std::function<void(const QByteArray &)> done);
    // zlib level 1: the fastest compression that still compresses.
    static QByteArray encodePngFast(const QImage &image);
    // Whether the data holds all of its picture, judged by the format's end marker.
    static bool looksComplete(const QByteArray &data);
    // Whether a JPEG decodes without a single warning about its data. A JPEG cut short and ended
    // with an end marker decodes without an error (the rest grey); only the warning tells.
    static bool jpegDecodesCleanly(const QByteArray &data);
    // A quick look at a stored picture: a JPEG or PNG signature and the format's end marker at its
    // end (any other format: a header a reader recognises, with a size). Decodes no pixels.
    static bool fileLooksWhole(const QString &path);
};
