#include "platform/scene/BitmapData.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Stage.h"

#include <QPainter>

namespace {

bool hasTransparentPixels(const QImage &premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(line[x]) != 255) return true;
    }
    return false;
}

// Opaque pictures are blitted without blending; the rest is kept premultiplied for fast blending.
QImage toDrawingFormat(QImage image) {
    if (image.isNull()) return image;
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return hasTransparentPixels(image) ? image : image.convertToFormat(QImage::Format_RGB32);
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

Ptr<BitmapData> BitmapData::copyRect(const QRect &rect) const {
    return std::make_shared<BitmapData>(image_.copy(rect.intersected(image_.rect())));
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
