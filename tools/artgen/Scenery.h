#pragma once

#include "Rng.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Landscape pieces of the illustrations, in pixel coordinates of the picture.
namespace art::scenery {

enum class Sky { Day, Sunset, Dusk, Night, Polar, Underwater };

void sky(QPainter &painter, const QRectF &area, Sky kind);
void sun(QPainter &painter, QPointF centre, double radius, const QColor &colour);
void moon(QPainter &painter, QPointF centre, double radius);
void clouds(QPainter &painter, Rng &rng, const QRectF &band, int count, const QColor &colour);
QPainterPath cloud(QPointF centre, double width, Rng &rng);
void stars(QPainter &painter, Rng &rng, const QRectF &area, int count);
void meteor(QPainter &painter, QPointF head, QPointF towards, double size);

// A ridge line across the area at baseY, closed down to the area's bottom.
QPainterPath ridge(Rng &rng, const QRectF &area, double baseY, double amplitude, int bumps, bool peaked);
// Layers of ridges fading from the far colour to the near one (aerial perspective).
void mountains(QPainter &painter, Rng &rng, const QRectF &area, double fromY, double toY, int layers,
               const QColor &far, const QColor &near, bool peaked);
void volcano(QPainter &painter, Rng &rng, QPointF foot, double width, double height, bool erupting);
// Rolling ground from y to the bottom of the area.
QPainterPath hills(Rng &rng, const QRectF &area, double y, double amplitude);
void ground(QPainter &painter, const QPainterPath &shape, const QColor &top, const QColor &bottom);
void water(QPainter &painter, Rng &rng, const QRectF &area, const QColor &colour);
void rock(QPainter &painter, Rng &rng, QPointF foot, double size, const QColor &colour);
void bubbles(QPainter &painter, Rng &rng, const QRectF &area, int count);

void fern(QPainter &painter, QPointF foot, double size, const QColor &colour, double lean);
void palm(QPainter &painter, Rng &rng, QPointF foot, double height, const QColor &leaf);
void conifer(QPainter &painter, QPointF foot, double height, const QColor &colour);
void bush(QPainter &painter, Rng &rng, QPointF foot, double size, const QColor &colour);
void grass(QPainter &painter, Rng &rng, const QRectF &band, int count, const QColor &colour);
void seaweed(QPainter &painter, Rng &rng, QPointF foot, double height, const QColor &colour);

} // namespace art::scenery
