#include "platform/store/PictureCodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// Qt maps its 0..100 compression onto zlib levels as value * 9 / 91: 15 is zlib level 1.
constexpr int fastPngCompression = 15;
const QByteArray jpegStart("\xFF\xD8", 2);
// The start of image marker and the first byte of the marker after it.
const QByteArray jpegSignature("\xFF\xD8\xFF", 3);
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

constexpr quint64 maxJpegPixels = 64ull * 1024 * 1024;

// libjpeg ends a decoding by calling error_exit, which must not return: it jumps back instead.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->back, 1);
}

// Level -1 is a warning about the data; the others are traces. libjpeg counts warnings itself.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

// The format the data's signature names, so that the reader takes that format's handler alone: to
// recognise data by its content Qt loads every image plugin first (the SVG one with Qt Svg among
// them). Empty for other data, which the reader then recognises as before.
QByteArray formatBySignature(const QByteArray &data) {
    if (data.startsWith(jpegSignature)) return QByteArrayLiteral("jpeg");
    if (data.startsWith(pngSignature)) return QByteArrayLiteral("png");
    return {};
}

QSemaphore &decodeTurns() {
    static QSemaphore turns(2);
    return turns;
}

} // namespace

PictureCodec::DecodeTurn::DecodeTurn() {
    decodeTurns().acquire();
}

PictureCodec::DecodeTurn::~DecodeTurn() {
    decodeTurns().release();
}

QImage PictureCodec::readScaled(const QByteArray &data, double scale, QSize *naturalSize, QString *error) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatBySignature(data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    const QSize natural = reader.size();
    const auto scaledSize = [scale](QSize size) {
        return QSize(std::max(1, int(std::floor(size.width() * scale))),
                     std::max(1, int(std::floor(size.height() * scale))));
    };
    // The reader scales while it decodes (a JPEG at a reduced DCT size first), so the full-size
    // picture never reaches the caller.
    if (scale != 1 && natural.isValid()) reader.setScaledSize(scaledSize(natural));
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = reader.errorString();
        return image;
    }
    const QSize own = natural.isValid() ? natural : image.size();
    if (scale != 1 && image.size() != scaledSize(own))
        image = image.scaled(scaledSize(own), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (naturalSize) *naturalSize = own;
    return image;
}

bool PictureCodec::jpegDecodesCleanly(const QByteArray &data) {
    if (data.isEmpty()) return false;
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegMessage;
    // No C++ object with a destructor is made below: the jump back skips none.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 (unsigned long)data.size());
    jpeg_read_header(&info, TRUE);
    // A header may claim any size; beyond this it is no picture of ours but a decompression bomb.
    if (quint64(info.image_width) * info.image_height > maxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The pixels are not needed, only the walk through every scan; the smallest scale is enough.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&info);
    // From libjpeg's own pool, which jpeg_destroy_decompress frees whichever way it is reached.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
    const bool clean = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

bool PictureCodec::fileLooksWhole(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Every start checks every stored picture, so only the file's ends are read: a write cut short
    // keeps the format's signature and loses its end marker. Only a file in neither of the formats
    // pictures are stored in needs a reader to recognise its header.
    const QByteArray start = file.read(pngSignature.size());
    const bool known = start.startsWith(jpegSignature) || start.startsWith(pngSignature);
    if (!known) {
        file.close();
        QImageReader reader(path);
        return reader.canRead() && reader.size().isValid();
    }
    constexpr qint64 tailSize = 4096;
    if (file.size() <= 2 * tailSize) return file.seek(0) && looksComplete(file.readAll());
    if (!file.seek(file.size() - tailSize)) return false;
    const QByteArray tail = file.read(tailSize);
    const bool allPadding =
        std::all_of(tail.begin(), tail.end(), [](char c) { return c == '\0' || c == '\n' || c == '\r'; });
    if (!allPadding) return looksComplete(start + tail);
    return file.seek(0) && looksComplete(file.readAll());
}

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
        const DecodeTurn turn;
        DecodedPicture result;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        const QByteArray named = formatBySignature(data);
        QImageReader reader(&buffer, named);
        reader.setAutoDetectImageFormat(named.isEmpty());
        result.image = reader.read();
        if (result.image.isNull())
            result.error = reader.errorString();
        else if (!looksComplete(data))
            result = {{}, QStringLiteral("the picture data ends early")};
        else if (data.startsWith(jpegStart) && !jpegDecodesCleanly(data))
            result = {{}, QStringLiteral("corrupt JPEG data")};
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
