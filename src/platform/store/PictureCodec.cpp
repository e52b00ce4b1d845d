#include "platform/store/PictureCodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Qt maps its 0..100 compression onto zlib levels as value * 9 / 91: 15 is zlib level 1.
constexpr int fastPngCompression = 15;
const QByteArray jpegStart("\xFF\xD8", 2);
const QByteArray jpegEnd("\xFF\xD9", 2);
const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
// The end chunk: its length (0), its type and its CRC.
const QByteArray pngEnd("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12);

template <class Result> void postBack(std::function<void(const Result &)> done, Result result) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [done = std::move(done), result = std::move(result)] { done(result); }, Qt::QueuedConnection);
}

QByteArray encode(const QImage &image, const char *format, int quality, int compression) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (compression >= 0) writer.setCompression(compression);
    if (!writer.write(image)) return {};
    return bytes;
}

} // namespace

bool PictureCodec::looksComplete(const QByteArray &data) {
    if (data.startsWith(jpegStart)) {
        // Some writers pad the file after the marker.
        qsizetype end = data.size();
        while (end > 0 && (data[end - 1] == '\0' || data[end - 1] == '\n' || data[end - 1] == '\r'))
            --end;
        return QByteArrayView(data).first(end).endsWith(jpegEnd);
    }
    if (data.startsWith(pngSignature)) return data.endsWith(pngEnd);
    return true;
}

void PictureCodec::decode(QByteArray data, std::function<void(const DecodedPicture &)> done,
                          QImage::Format format) {
    (void)QtConcurrent::run([data = std::move(data), done = std::move(done), format]() mutable {
        DecodedPicture result;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        result.image = reader.read();
        if (result.image.isNull())
            result.error = reader.errorString();
        else if (!looksComplete(data))
            result = {{}, QStringLiteral("the picture data ends early")};
        else if (format != QImage::Format_Invalid && result.image.format() != format)
            result.image.convertTo(format);
        postBack(std::move(done), std::move(result));
    });
}

void PictureCodec::encodeJpeg(QImage image, int quality, std::function<void(const QByteArray &)> done) {
    (void)QtConcurrent::run([image = std::move(image), quality, done = std::move(done)]() mutable {
        QByteArray bytes = encode(image, "jpg", quality, -1);
        // The worker's copy of the pixels goes before the result is posted.
        image = QImage();
        postBack(std::move(done), std::move(bytes));
    });
}

QByteArray PictureCodec::encodePngFast(const QImage &image) {
    return encode(image, "png", -1, fastPngCompression);
}
