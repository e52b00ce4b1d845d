#include "Figure.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art {

namespace {

QColor colourOf(const Tint &tint, Tone tone) {
    switch (tone) {
    case Tone::Base:
        return tint.base;
    case Tone::Far:
        return shade(tint.base, -0.28);
    case Tone::Belly:
        return tint.belly;
    case Tone::Accent:
        return tint.accent;
    case Tone::Horn:
        return tint.horn;
    case Tone::Dark:
        return shade(tint.base, -0.6);
    }
    return tint.base;
}

QPainterPath baseArea(const Figure &figure) {
    QPainterPath area;
    for (const Layer &layer : figure.layers)
        for (const Piece &piece : layer)
            if (piece.tone == Tone::Base) area.addPath(piece.path);
    area.setFillRule(Qt::WindingFill);
    return area;
}

void drawEye(QPainter &painter, QPointF at, double r) {
    painter.fillPath(circle(at, r * 1.25), QColor(20, 20, 20));
    painter.fillPath(circle(at, r), Qt::white);
    painter.fillPath(circle(at + QPointF(r * 0.3, 0.05 * r), r * 0.6), QColor(25, 22, 20));
    painter.fillPath(circle(at + QPointF(r * 0.45, -r * 0.25), r * 0.22), Qt::white);
}

} // namespace

Piece part(const char *knotText, Tone tone) {
    return {blob(knotText), tone};
}

void paintFigure(QPainter &painter, const Figure &figure, const Tint &tint,
                 const QTransform &unitsToPicture) {
    const QColor edge = shade(tint.base, -0.62);
    const double scale = std::sqrt(std::abs(unitsToPicture.determinant()));
    // Never thinner than about a pixel and a half, so small figures keep their silhouette.
    const double edgeWidth = std::max(figure.edge, 1.5 / scale);
    painter.save();
    painter.setTransform(unitsToPicture, true);
    for (const Layer &layer : figure.layers) {
        for (const Piece &piece : layer)
            outline(painter, piece.path, edge, edgeWidth * 2);
        for (const Piece &piece : layer)
            fillLit(painter, piece.path, colourOf(tint, piece.tone), 0.14);
    }
    painter.save();
    painter.setClipPath(baseArea(figure), Qt::IntersectClip);
    if (!figure.belly.isEmpty()) painter.fillPath(figure.belly, tint.belly);
    for (const QPainterPath &mark : figure.marks)
        painter.fillPath(mark, withAlpha(tint.accent, 0.85));
    painter.restore();
    for (const QPainterPath &crease : figure.creases)
        outline(painter, crease, edge, edgeWidth);
    for (const QPointF &eye : figure.eyes)
        drawEye(painter, eye, figure.eyeRadius);
    painter.restore();
}

void drawFigure(QPainter &painter, const Figure &figure, const Tint &tint, const Placement &place) {
    const double scale = place.height / figure.height;
    if (place.shadow) {
        const double w = figure.width * scale * 0.42;
        const QPainterPath ground = ellipse(place.feet + QPointF(0, 2), w, std::max(3.0, w * 0.09));
        softShadow(painter, ground, QPointF(0, 0), std::max(2.0, w * 0.06), QColor(0, 0, 0, 90));
    }
    QTransform t;
    t.translate(place.feet.x(), place.feet.y());
    t.scale(place.faceLeft ? -scale : scale, scale);
    t.translate(-figure.width / 2, 0);
    paintFigure(painter, figure, tint, t);
}

namespace tints {
Tint green() {
    return {QColor(0x6C, 0xB8, 0x3C), QColor(0xD8, 0xE8, 0x8C), QColor(0x3E, 0x86, 0x2C), pal::bone};
}
Tint orange() {
    return {pal::orange, QColor(0xFF, 0xD0, 0x8A), QColor(0xB8, 0x3E, 0x10), pal::bone};
}
Tint blue() {
    return {QColor(0x3E, 0x9B, 0xD6), pal::lightBlue, pal::darkBlue, pal::bone};
}
Tint yellow() {
    return {pal::yellow, QColor(0xFF, 0xE7, 0xA6), QColor(0xD2, 0x6A, 0x00), pal::bone};
}
Tint purple() {
    return {QColor(0x8E, 0x5C, 0xC2), QColor(0xD9, 0xC4, 0xF0), QColor(0x5A, 0x32, 0x8A), pal::bone};
}
Tint teal() {
    return {QColor(0x2E, 0xB5, 0xA0), QColor(0xB8, 0xF0, 0xDC), QColor(0x17, 0x72, 0x68), pal::bone};
}
Tint brown() {
    return {QColor(0xB0, 0x74, 0x46), QColor(0xF0, 0xD2, 0xA8), QColor(0x72, 0x44, 0x26), pal::bone};
}
Tint red() {
    return {QColor(0xD9, 0x45, 0x3A), QColor(0xFF, 0xC8, 0x9E), QColor(0x8C, 0x1E, 0x1A), pal::bone};
}
Tint grey() {
    return {QColor(0x8C, 0x94, 0x9A), QColor(0xD8, 0xDC, 0xDE), QColor(0x56, 0x5C, 0x62), pal::bone};
}
Tint concrete() {
    return {QColor(0x7A, 0x9A, 0x7A), QColor(0xC8, 0xD4, 0xC0), QColor(0x5A, 0x72, 0x5A), pal::bone};
}
Tint statueGreen() {
    return {QColor(0x4E, 0x9A, 0x4A), QColor(0xF2, 0xF2, 0xE8), QColor(0x3A, 0x72, 0x36), pal::bone};
}
Tint fibreglass() {
    return {QColor(0x8A, 0xA0, 0x6A), QColor(0xD8, 0xDC, 0xB0), QColor(0x5A, 0x6E, 0x44), pal::bone};
}
} // namespace tints

} // namespace art

namespace art {

QPainterPath silhouette(const Figure &figure) {
    QPainterPath all;
    for (const Layer &layer : figure.layers)
        for (const Piece &piece : layer)
            all.addPath(piece.path);
    all.setFillRule(Qt::WindingFill);
    return all.simplified();
}

QTransform fitUnits(const QRectF &unitsPart, const QRectF &box, bool faceLeft) {
    const double scale = std::min(box.width() / unitsPart.width(), box.height() / unitsPart.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(faceLeft ? -scale : scale, scale);
    t.translate(-unitsPart.center().x(), -unitsPart.center().y());
    return t;
}

} // namespace art

namespace art {

QPainterPath skeleton(const Figure &figure) {
    const QPainterPath body = silhouette(figure);
    const QRectF belly = figure.belly.boundingRect();
    QPainterPath gaps;
    if (!belly.isEmpty()) {
        // Ribs: slots across the chest, from the back down to the belly line.
        const double step = figure.width * 0.035;
        const QRectF chest(belly.left(), belly.top() - belly.height() * 1.6, belly.width(),
                           belly.height() * 2.4);
        for (double x = chest.left() + step * 0.5; x < chest.right() - step * 0.5; x += step * 2)
            gaps.addRoundedRect(QRectF(x, chest.top(), step, chest.height()), step / 2, step / 2);
    }
    const QPainterPath inner = body.subtracted(strokeShape(body, figure.width * 0.04));
    QPainterPath result = body.subtracted(gaps.intersected(inner));
    for (const QPointF &eye : figure.eyes)
        result = result.subtracted(circle(eye, figure.eyeRadius * 1.5));
    return result;
}

} // namespace art
