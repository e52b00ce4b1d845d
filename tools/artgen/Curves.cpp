#include "Curves.h"

#include <QPainterPathStroker>
#include <QString>
#include <QStringList>
#include <cmath>

namespace art {

std::vector<Knot> knots(const char *text) {
    std::vector<Knot> result;
    const QStringList items = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString item : items) {
        Knot knot;
        if (item.endsWith(QLatin1Char('*'))) {
            knot.corner = true;
            item.chop(1);
        }
        const QStringList xy = item.split(QLatin1Char(','));
        Q_ASSERT(xy.size() == 2);
        knot.at = QPointF(xy[0].toDouble(), xy[1].toDouble());
        result.push_back(knot);
    }
    return result;
}

namespace {

QPointF tangent(const std::vector<Knot> &p, int i, bool closed, double tension) {
    const int n = int(p.size());
    if (p[i].corner) return QPointF(0, 0);
    int before = i - 1;
    int after = i + 1;
    if (closed) {
        before = (before + n) % n;
        after = after % n;
    } else {
        before = std::max(before, 0);
        after = std::min(after, n - 1);
    }
    return (p[after].at - p[before].at) * (tension / 6.0);
}

QPainterPath smooth(const std::vector<Knot> &p, bool closed, double tension) {
    QPainterPath path;
    const int n = int(p.size());
    if (n == 0) return path;
    path.moveTo(p[0].at);
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        path.cubicTo(p[i].at + tangent(p, i, closed, tension), p[j].at - tangent(p, j, closed, tension),
                     p[j].at);
    }
    if (closed) path.closeSubpath();
    return path;
}

} // namespace

QPainterPath smoothClosed(const std::vector<Knot> &points, double tension) {
    return smooth(points, true, tension);
}

QPainterPath smoothOpen(const std::vector<Knot> &points, double tension) {
    return smooth(points, false, tension);
}

QPainterPath spiral(QPointF centre, double r0, double r1, double turns) {
    QPainterPath path;
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const double a = double(i) / steps * turns * 2 * M_PI;
        const double r = r0 + (r1 - r0) * i / steps;
        const QPointF p = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

QPainterPath polygonPath(const std::vector<QPointF> &points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

QPainterPath starPath(QPointF centre, double outer, double inner, int tips, double rotationDeg) {
    std::vector<QPointF> points;
    for (int i = 0; i < tips * 2; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = (rotationDeg + 180.0 * i / tips) * M_PI / 180.0;
        points.push_back(centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius));
    }
    return polygonPath(points);
}

QPainterPath roundedRect(const QRectF &rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath circle(QPointF centre, double r) {
    return ellipse(centre, r, r);
}

QPainterPath strokeShape(const QPainterPath &path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

} // namespace art
