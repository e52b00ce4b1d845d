#include "Look.h"

#include "Curves.h"
#include "Paint.h"

#include <QPainter>

namespace art::look {

double shadowRadius(const QRectF &box) {
    return std::max(1.5, std::min(box.width(), box.height()) * 0.04);
}

void tile(QPainter &painter, const QRectF &box, double radius, const QColor &base, const QColor &rim,
          bool shadow) {
    const QPainterPath shape = roundedRect(box, radius);
    if (shadow)
        softShadow(painter, shape, QPointF(0, shadowRadius(box) * 0.6), shadowRadius(box),
                   QColor(0, 0, 0, 150));
    fillVertical(painter, shape, shade(base, 0.16), shade(base, -0.14));
    gloss(painter, shape, 0.18);
    const double rimWidth = std::max(1.5, std::min(box.width(), box.height()) * 0.025);
    outline(painter,
            roundedRect(box.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2), radius), rim,
            rimWidth);
}

void badge(QPainter &painter, QPointF centre, double radius, const QColor &base, const QColor &ring) {
    const QPainterPath disc = circle(centre, radius);
    softShadow(painter, disc, QPointF(0, radius * 0.08), radius * 0.12, QColor(0, 0, 0, 140));
    painter.fillPath(disc, ring);
    const QPainterPath inner = circle(centre, radius * 0.84);
    fillVertical(painter, inner, shade(base, 0.18), shade(base, -0.16));
    gloss(painter, inner, 0.22);
}

void glyph(QPainter &painter, const QPainterPath &shape, const QColor &colour, const QColor &edge,
           double edgeWidth, bool shadow) {
    const QRectF box = shape.boundingRect();
    if (shadow)
        softShadow(painter, shape, QPointF(0, shadowRadius(box) * 0.5), shadowRadius(box),
                   QColor(0, 0, 0, 120));
    if (edgeWidth > 0) outline(painter, shape, edge, edgeWidth * 2);
    fillLit(painter, shape, colour, 0.12);
}

} // namespace art::look
