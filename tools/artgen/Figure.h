#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <vector>

class QPainter;

namespace art {

// Which colour of the tint a piece takes.
enum class Tone { Base, Far, Belly, Accent, Horn, Dark };

struct Piece {
    QPainterPath path;
    Tone tone = Tone::Base;
};

// A piece from a smooth outline written as knots (see Curves.h).
Piece part(const char *knotText, Tone tone = Tone::Base);

// Pieces of one layer share one outline pass, so their seams vanish and only the silhouette is edged.
using Layer = std::vector<Piece>;

// A character drawn in its own units, facing right, feet on y = 0, x from 0 to width.
struct Figure {
    std::vector<Layer> layers;
    QPainterPath belly;                // lighter underside, kept inside the base pieces
    std::vector<QPainterPath> marks;   // stripes and spots in the accent tone, inside the base pieces
    std::vector<QPainterPath> creases; // mouth, toes, feather lines: open strokes in the edge tone
    std::vector<QPointF> eyes;
    double eyeRadius = 3;
    double width = 200;
    double height = 100;
    double edge = 1.6; // outline width in units
};

struct Tint {
    QColor base;
    QColor belly;
    QColor accent;
    QColor horn;
};

struct Placement {
    QPointF feet;        // where the middle of the figure's ground line lands
    double height = 100; // pixels for the figure's height
    bool faceLeft = false;
    bool shadow = true;
};

void drawFigure(QPainter &painter, const Figure &figure, const Tint &tint, const Placement &place);

// The tints the illustrations share.
namespace tints {
Tint green();
Tint orange();
Tint blue();
Tint yellow();
Tint purple();
Tint teal();
Tint brown();
Tint red();
Tint grey();
// Statues and models of the parks: concrete, painted green, old fibreglass.
Tint concrete();
Tint statueGreen();
Tint fibreglass();
} // namespace tints

} // namespace art

namespace art {
// The figure's whole outline as one shape, in its own units (for one-colour pictograms).
QPainterPath silhouette(const Figure &figure);
// A part of the figure's units mapped into a box (keeping proportions, centred), optionally mirrored.
QTransform fitUnits(const QRectF &unitsPart, const QRectF &box, bool faceLeft = false);
// Paints the figure under a units-to-picture transform (no ground shadow).
void paintFigure(QPainter &painter, const Figure &figure, const Tint &tint, const QTransform &unitsToPicture);
} // namespace art

namespace art {
// The figure as a mounted skeleton: its silhouette with rib gaps and an empty eye socket.
QPainterPath skeleton(const Figure &figure);
} // namespace art
