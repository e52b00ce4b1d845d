#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The shared look of buttons and icons: lit tiles, round badges, glyphs with a soft shadow.
namespace art::look {

// A rounded tile lit from above with a rim and a glossy top.
void tile(QPainter &painter, const QRectF &box, double radius, const QColor &base, const QColor &rim,
          bool shadow);
void badge(QPainter &painter, QPointF centre, double radius, const QColor &base, const QColor &ring);
// A glyph already placed in picture coordinates: optional soft shadow, optional outline, lit fill.
void glyph(QPainter &painter, const QPainterPath &shape, const QColor &colour,
           const QColor &edge = Qt::transparent, double edgeWidth = 0, bool shadow = false);
// Size of the soft shadows, relative to the picture's smaller side.
double shadowRadius(const QRectF &box);

} // namespace art::look
