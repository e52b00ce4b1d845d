#pragma once

#include "platform/scene/Ptr.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTransform>

// Pixels shared by Bitmaps. Opaque content is kept in an opaque format (fast to draw); content with
// transparency in premultiplied ARGB.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, quint32 fillArgb = 0);
    explicit BitmapData(QImage image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool transparent() const { return image_.hasAlphaChannel(); }
    bool disposed() const { return image_.isNull(); }
    const QImage &image() const { return image_; }
    // A rectangle of opaque pixels, as large as a quick search finds (all of them in an opaque
    // format; the widest band of opaque columns or rows otherwise): what a drawing of the data at
    // full opacity hides for certain.
    QRect opaqueArea() const;

    // Draws `source` into these pixels through `matrix` (source space to this space).
    void draw(const QImage &source, const QTransform &matrix = {}, bool smoothing = false);
    void draw(const BitmapData &source, const QTransform &matrix = {}, bool smoothing = false);
    // Copies a rectangle of `source` to `dest` (top-left), unscaled.
    void copyPixels(const BitmapData &source, const QRect &sourceRect, QPoint dest);
    // A new data showing `rect` of these pixels (clipped to them) without copying them: the pixels
    // live as long as this data or any of its shares, and a share that is drawn into gets its own.
    Ptr<BitmapData> shareRect(const QRect &rect) const;
    void fillRect(const QRect &rect, quint32 argb);
    // Releases the pixels; the object then has size 0 x 0 and draws nothing.
    void dispose();

private:
    // Every change of pixels marks all stages for a repaint (the data does not know its bitmaps).
    void changed();
    QImage image_;
    // opaqueArea() of the pixels with this QImage::cacheKey().
    mutable qint64 opaqueAreaKey_ = -1;
    mutable QRect opaqueArea_;
};

// Of a 32-bit ARGB picture, premultiplied or not: the widest band of opaque columns or of opaque
// rows, whichever holds more pixels (all of the picture when it is opaque).
QRect widestOpaqueBand(const QImage &argb);
