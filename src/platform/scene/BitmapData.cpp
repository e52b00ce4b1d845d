#include "platform/scene/BitmapData.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Stage.h"

#include <QPainter>
#include <vector>

namespace {

// Of a 32-bit ARGB picture, premultiplied or not.
bool hasTransparentPixels(const QImage &argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return true;
    }
    return false;
}

// Opaque pictures are blitted without blending; the rest is kept premultiplied for fast blending.
// The pixels are converted where they lie whenever the formats have the same depth (a decoded
// picture then exists once): an opaque ARGB picture is the same words as an RGB32 one.
QImage toDrawingFormat(QImage image) {
    if (image.isNull()) return image;
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (!hasTransparentPixels(image)) {
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, quint32 fillArgb)
    : image_(std::max(width, 0), std::max(height, 0),
             transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) {
    image_.fill(QColor::fromRgba(transparent ? fillArgb : (fillArgb | 0xFF000000u)));
}

BitmapData::BitmapData(QImage image) : image_(toDrawingFormat(std::move(image))) {}

void BitmapData::draw(const QImage &source, const QTransform &matrix, bool smoothing) {
    if (disposed() || source.isNull()) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing && !matrix.isIdentity());
    painter.setTransform(matrix);
    painter.drawImage(QPointF(0, 0), source);
    painter.end();
    changed();
}

void BitmapData::draw(const BitmapData &source, const QTransform &matrix, bool smoothing) {
    draw(source.image(), matrix, smoothing);
}

Ptr<BitmapData> BitmapData::shareRect(const QRect &rect) const {
    auto share = std::make_shared<BitmapData>(0, 0);
    const QRect area = rect.intersected(image_.rect());
    if (area.isEmpty()) return share;
    Q_ASSERT(image_.depth() % 8 == 0);
    // The view holds a reference to the whole picture, dropped when the view goes.
    auto *whole = new QImage(image_);
    const uchar *corner = whole->constBits() + qsizetype(area.y()) * whole->bytesPerLine() +
                          qsizetype(area.x()) * (whole->depth() / 8);
    share->image_ = QImage(
        corner, area.width(), area.height(), whole->bytesPerLine(), whole->format(),
        [](void *picture) { delete static_cast<QImage *>(picture); }, whole);
    return share;
}

void BitmapData::copyPixels(const BitmapData &source, const QRect &sourceRect, QPoint dest) {
    if (disposed() || source.disposed()) return;
    // A copy within the same pixels must read them before they are overwritten.
    const QImage from = &source == this ? image_.copy(sourceRect) : source.image();
    const QRect fromRect = &source == this ? QRect(QPoint(0, 0), sourceRect.size()) : sourceRect;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dest, from, fromRect);
    painter.end();
    changed();
}

void BitmapData::fillRect(const QRect &rect, quint32 argb) {
    if (disposed()) return;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, QColor::fromRgba(transparent() ? argb : (argb | 0xFF000000u)));
    painter.end();
    changed();
}

void BitmapData::dispose() {
    if (disposed()) return;
    image_ = QImage();
    DisplayObject::invalidateAllBounds();
    changed();
}

void BitmapData::changed() {
    Stage::invalidateAll();
}

namespace {

// The longest run of opaque values (alpha 255 in the top byte), as [first, end).
std::pair<int, int> longestOpaqueRun(const std::vector<QRgb> &pixels) {
    const auto opaque = [&pixels](int i) { return qAlpha(pixels[size_t(i)]) == 255; };
    std::pair<int, int> best{0, 0};
    for (int first = 0; first < int(pixels.size());) {
        int end = first;
        while (end < int(pixels.size()) && opaque(end))
            ++end;
        if (end - first > best.second - best.first) best = {first, end};
        first = end + 1;
    }
    return best;
}

// Keeps in each column's word, and returns for the row, the bits every pixel has in common: an
// alpha byte stays 255 only where all are opaque. A plain AND of whole words is four times faster
// than a minimum of alpha bytes.
QRgb andIntoColumns(QRgb *columns, const QRgb *line, int width) {
    QRgb row = ~QRgb(0);
    for (int x = 0; x < width; ++x) {
        columns[x] &= line[x];
        row &= line[x];
    }
    return row;
}

} // namespace

QRect widestOpaqueBand(const QImage &argb) {
    if (argb.format() != QImage::Format_ARGB32_Premultiplied && argb.format() != QImage::Format_ARGB32)
        return {};
    std::vector<QRgb> columns(size_t(argb.width()), ~QRgb(0)), rows(size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y)
        rows[size_t(y)] = andIntoColumns(columns.data(),
                                         reinterpret_cast<const QRgb *>(argb.constScanLine(y)), argb.width());
    const auto [left, right] = longestOpaqueRun(columns);
    const auto [top, bottom] = longestOpaqueRun(rows);
    const QRect byColumns(left, 0, right - left, argb.height()), byRows(0, top, argb.width(), bottom - top);
    return qint64(byColumns.width()) * byColumns.height() >= qint64(byRows.width()) * byRows.height()
               ? byColumns
               : byRows;
}

QRect BitmapData::opaqueArea() const {
    if (image_.isNull()) return {};
    if (!image_.hasAlphaChannel()) return image_.rect();
    if (opaqueAreaKey_ != image_.cacheKey()) {
        opaqueArea_ = widestOpaqueBand(image_);
        opaqueAreaKey_ = image_.cacheKey();
    }
    return opaqueArea_;
}
