#pragma once

#include <QPainterPath>
#include <QPointF>
#include <vector>

namespace art {

// A point of a smooth outline; a corner point breaks the curve (claws, horn tips, spikes).
struct Knot {
    QPointF at;
    bool corner = false;
};

// Parses "x,y x,y* ..." where a trailing * marks a corner knot.
std::vector<Knot> knots(const char *text);

// Catmull-Rom curves through the knots, as cubic Bezier segments.
QPainterPath smoothClosed(const std::vector<Knot> &points, double tension = 1.0);
QPainterPath smoothOpen(const std::vector<Knot> &points, double tension = 1.0);
inline QPainterPath blob(const char *text) {
    return smoothClosed(knots(text));
}
inline QPainterPath curve(const char *text) {
    return smoothOpen(knots(text));
}

// An open spiral around a centre, from radius r0 outwards to r1 over a number of turns.
QPainterPath spiral(QPointF centre, double r0, double r1, double turns);
QPainterPath polygonPath(const std::vector<QPointF> &points);
QPainterPath starPath(QPointF centre, double outer, double inner, int tips, double rotationDeg = -90);
QPainterPath roundedRect(const QRectF &rect, double radius);
QPainterPath ellipse(QPointF centre, double rx, double ry);
QPainterPath circle(QPointF centre, double r);
// A stroke outline as a fillable shape (round caps and joins).
QPainterPath strokeShape(const QPainterPath &path, double width);

} // namespace art
