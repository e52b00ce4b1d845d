#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

// The three sections' symbols, shared by the intro, the left bar and the explanation panels.
namespace art::symbols {

// One-colour shapes in a 100 x 100 box.
QPainterPath mythsShape();
QPainterPath finderShape();
QPainterPath newsShape();
// The myths section's two modes: Discover (a magnifier over a lifted strip) and Play (a puzzle piece).
QPainterPath discoverShape();
QPainterPath playShape();

// Full-colour pictures fitted into a box; they may run past it, so callers clip to their card.
void mythsArt(QPainter &painter, const QRectF &box);
void finderArt(QPainter &painter, const QRectF &box);
void newsArt(QPainter &painter, const QRectF &box);

} // namespace art::symbols
