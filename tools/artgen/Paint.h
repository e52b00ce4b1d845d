#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace art {

QImage newImage(int width, int height, const QColor &background = Qt::transparent);
void prepare(QPainter &painter);

// A picture being drawn: the image and a painter prepared on it; take() ends the painting.
struct Canvas {
    Canvas(int width, int height, const QColor &background = Qt::transparent);
    QImage take();

    QImage image;
    QPainter p;
};

QColor mix(const QColor &a, const QColor &b, double t);
QColor shade(const QColor &c, double amount); // amount < 0 darkens, > 0 lightens
QColor withAlpha(const QColor &c, double alpha);

// Gaussian-like blur (three box passes) of a premultiplied image, in place.
void blur(QImage &image, double radius);

// A soft shadow of the path under the painter's current transform, drawn in device space.
void softShadow(QPainter &painter, const QPainterPath &path, QPointF offset, double radius,
                const QColor &colour);
// A soft halo of light around the path.
void glow(QPainter &painter, const QPainterPath &path, double radius, const QColor &colour);

// A flat shape lit from above: vertical gradient from a lighter top to a darker bottom.
void fillLit(QPainter &painter, const QPainterPath &path, const QColor &base, double contrast = 0.18);
void fillVertical(QPainter &painter, const QPainterPath &path, const QColor &top, const QColor &bottom);
void outline(QPainter &painter, const QPainterPath &path, const QColor &colour, double width);
// Outline and lit fill in one go: the look of every sticker-like shape.
void sticker(QPainter &painter, const QPainterPath &path, const QColor &base, const QColor &edge,
             double width);
// A thin light arc along the upper part of a shape, the glossy highlight of buttons.
void gloss(QPainter &painter, const QPainterPath &path, double strength = 0.35);

} // namespace art
