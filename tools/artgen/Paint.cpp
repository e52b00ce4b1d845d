#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

QImage newImage(int width, int height, const QColor &background) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

void prepare(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

Canvas::Canvas(int width, int height, const QColor &background)
    : image(newImage(width, height, background)), p(&image) {
    prepare(p);
}

QImage Canvas::take() {
    p.end();
    return std::move(image);
}

QColor mix(const QColor &a, const QColor &b, double t) {
    const double u = 1.0 - t;
    return QColor::fromRgbF(float(a.redF() * u + b.redF() * t), float(a.greenF() * u + b.greenF() * t),
                            float(a.blueF() * u + b.blueF() * t), float(a.alphaF() * u + b.alphaF() * t));
}

QColor shade(const QColor &c, double amount) {
    return amount < 0 ? mix(c, QColor(0, 0, 0, c.alpha()), -amount)
                      : mix(c, QColor(255, 255, 255, c.alpha()), amount);
}

QColor withAlpha(const QColor &c, double alpha) {
    QColor result = c;
    result.setAlphaF(float(alpha));
    return result;
}

namespace {

// One running-sum box pass over rows (or columns) of four premultiplied channels.
void boxPass(QImage &image, int radius, bool horizontal) {
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    std::vector<uint32_t> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> uint32_t & {
            return horizontal ? reinterpret_cast<uint32_t *>(image.scanLine(line))[i]
                              : reinterpret_cast<uint32_t *>(image.scanLine(i))[line];
        };
        for (int i = 0; i < length; ++i)
            source[i] = pixel(i);
        uint32_t sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            const uint32_t v = source[std::clamp(i, 0, length - 1)];
            for (int c = 0; c < 4; ++c)
                sum[c] += uint32_t(sign) * ((v >> (8 * c)) & 0xFF);
        };
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= ((sum[c] / uint32_t(window)) & 0xFF) << (8 * c);
            pixel(i) = v;
            add(i + radius + 1, 1);
            add(i - radius, -1);
        }
    }
}

// Renders the path (under the painter's transform) into a device-space image padded by the blur radius.
QImage shapeImage(QPainter &painter, const QPainterPath &path, double radius, const QColor &colour,
                  QPoint &origin) {
    const QPainterPath device = painter.transform().map(path);
    const int pad = int(std::ceil(radius * 3)) + 2;
    const QRect box = device.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    origin = box.topLeft();
    Canvas c(std::max(box.width(), 1), std::max(box.height(), 1));
    c.p.translate(-origin);
    c.p.fillPath(device, colour);
    QImage image = c.take();
    blur(image, radius);
    return image;
}

void drawDevice(QPainter &painter, const QImage &image, QPoint origin) {
    painter.save();
    painter.resetTransform();
    painter.drawImage(origin, image);
    painter.restore();
}

} // namespace

void blur(QImage &image, double radius) {
    // Three box passes of width w approximate a Gaussian of sigma ~ w / 2.
    const int box = std::max(1, int(std::lround(radius * 0.6)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, box, true);
        boxPass(image, box, false);
    }
}

void softShadow(QPainter &painter, const QPainterPath &path, QPointF offset, double radius,
                const QColor &colour) {
    const double scale = std::sqrt(std::abs(painter.transform().determinant()));
    QPoint origin;
    const QPainterPath moved = path.translated(offset);
    const QImage image = shapeImage(painter, moved, radius * scale, colour, origin);
    drawDevice(painter, image, origin);
}

void glow(QPainter &painter, const QPainterPath &path, double radius, const QColor &colour) {
    softShadow(painter, path, QPointF(0, 0), radius, colour);
}

void fillVertical(QPainter &painter, const QPainterPath &path, const QColor &top, const QColor &bottom) {
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillPath(path, gradient);
}

void fillLit(QPainter &painter, const QPainterPath &path, const QColor &base, double contrast) {
    fillVertical(painter, path, shade(base, contrast), shade(base, -contrast * 0.7));
}

void outline(QPainter &painter, const QPainterPath &path, const QColor &colour, double width) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

void sticker(QPainter &painter, const QPainterPath &path, const QColor &base, const QColor &edge,
             double width) {
    outline(painter, path, edge, width * 2);
    fillLit(painter, path, base);
}

void gloss(QPainter &painter, const QPainterPath &path, double strength) {
    const QRectF box = path.boundingRect();
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    QLinearGradient gradient(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.55));
    gradient.setColorAt(0, QColor(255, 255, 255, int(255 * strength)));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath band;
    band.addEllipse(QRectF(box.left() - box.width() * 0.2, box.top() - box.height() * 0.6, box.width() * 1.4,
                           box.height() * 1.1));
    painter.fillPath(band, gradient);
    painter.restore();
}

} // namespace art
