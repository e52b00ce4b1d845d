#include "Scenery.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art::scenery {

QPainterPath ridge(Rng &rng, const QRectF &area, double baseY, double amplitude, int bumps, bool peaked) {
    std::vector<Knot> points;
    points.push_back({QPointF(area.left() - 10, area.bottom() + 10), true});
    const double step = area.width() / bumps;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double x = area.left() + step * i / 2.0 + rng.range(-0.15, 0.15) * step;
        const bool top = i % 2 == 1;
        const double y = baseY - (top ? amplitude * rng.range(0.55, 1.0) : amplitude * rng.range(0.0, 0.3));
        points.push_back({QPointF(x, y), peaked && top});
    }
    points.push_back({QPointF(area.right() + 10, area.bottom() + 10), true});
    return smoothClosed(points, 0.9);
}

void mountains(QPainter &painter, Rng &rng, const QRectF &area, double fromY, double toY, int layers,
               const QColor &far, const QColor &near, bool peaked) {
    for (int i = 0; i < layers; ++i) {
        const double t = layers == 1 ? 1.0 : double(i) / (layers - 1);
        const double y = fromY + (toY - fromY) * t;
        const QColor colour = mix(far, near, t);
        const QPainterPath shape = ridge(rng, area, y, area.height() * (0.16 - 0.05 * t),
                                         3 + i * 2 + rng.below(2), peaked && i == 0);
        fillVertical(painter, shape, shade(colour, 0.08), shade(colour, -0.1));
        if (peaked && i == 0) {
            // Snow caps: the ridge clipped to a band just under the peaks.
            painter.save();
            painter.setClipPath(shape);
            painter.fillRect(QRectF(area.left(), y - area.height() * 0.2, area.width(), area.height() * 0.07),
                             withAlpha(Qt::white, 0.55));
            painter.restore();
        }
    }
}

void volcano(QPainter &painter, Rng &rng, QPointF foot, double width, double height, bool erupting) {
    const double x = foot.x();
    const double y = foot.y();
    const double crater = width * 0.09;
    // Concave flanks: steep near the crater, spreading wide at the foot.
    std::vector<Knot> cone{{{x - width / 2, y}, true},
                           {{x - width * 0.3, y - height * 0.16}},
                           {{x - width * 0.17, y - height * 0.5}},
                           {{x - crater * 1.1, y - height * 0.94}},
                           {{x - crater, y - height}, true},
                           {{x + crater, y - height}, true},
                           {{x + crater * 1.2, y - height * 0.92}},
                           {{x + width * 0.16, y - height * 0.48}},
                           {{x + width * 0.32, y - height * 0.14}},
                           {{x + width / 2, y}, true}};
    const QPainterPath shape = smoothClosed(cone, 0.9);
    if (erupting) {
        // A plume of ash puffs rising and drifting from the crater, one shape so the puffs do not show seams.
        QPainterPath plume;
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const QPointF at(x + t * t * width * 0.45 + rng.range(-6, 6),
                             y - height - crater * 0.6 - t * height * 0.75);
            plume.addEllipse(at, crater * (0.7 + t * 1.5) * rng.range(0.85, 1.1), crater * (0.7 + t * 1.5));
        }
        plume.setFillRule(Qt::WindingFill);
        plume = plume.simplified();
        const QRectF box = plume.boundingRect();
        QLinearGradient ash(box.bottomLeft(), box.topRight());
        ash.setColorAt(0, QColor(0x4A, 0x42, 0x46, 235));
        ash.setColorAt(1, QColor(0xA8, 0x9C, 0x9C, 150));
        painter.fillPath(plume, ash);
        glow(painter, circle(QPointF(x, y - height), crater * 1.6), crater * 1.5,
             withAlpha(pal::orange, 0.9));
    }
    fillVertical(painter, shape, QColor(0x6E, 0x4A, 0x3E), QColor(0x3A, 0x26, 0x22));
    painter.save();
    painter.setClipPath(shape);
    if (erupting) {
        for (int i = 0; i < 3; ++i) {
            QPainterPath lava;
            const double dx = (i - 1) * crater * 0.8;
            lava.moveTo(x + dx, y - height);
            lava.cubicTo(x + dx + rng.range(-20, 20), y - height * 0.7, x + dx * 3 + rng.range(-30, 30),
                         y - height * 0.4, x + dx * 5 + rng.range(-40, 40),
                         y - height * rng.range(0.05, 0.3));
            outline(painter, lava, withAlpha(pal::orange, 0.9), width * 0.03);
            outline(painter, lava, withAlpha(pal::yellow, 0.9), width * 0.012);
        }
    }
    // A lit left flank.
    QPainterPath light;
    light.moveTo(x - crater, y - height);
    light.lineTo(x - width / 2, y);
    light.lineTo(x - width * 0.1, y);
    light.closeSubpath();
    painter.fillPath(light, QColor(255, 255, 255, 22));
    painter.restore();
}

QPainterPath hills(Rng &rng, const QRectF &area, double y, double amplitude) {
    std::vector<Knot> points{{QPointF(area.left() - 20, area.bottom() + 20), true}};
    const int n = 5;
    for (int i = 0; i <= n; ++i)
        points.push_back(
            {QPointF(area.left() - 20 + (area.width() + 40) * i / n, y + rng.range(-amplitude, amplitude))});
    points.push_back({QPointF(area.right() + 20, area.bottom() + 20), true});
    return smoothClosed(points);
}

void ground(QPainter &painter, const QPainterPath &shape, const QColor &top, const QColor &bottom) {
    fillVertical(painter, shape, top, bottom);
}

void water(QPainter &painter, Rng &rng, const QRectF &area, const QColor &colour) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, shade(colour, 0.25));
    g.setColorAt(1, shade(colour, -0.2));
    painter.fillRect(area, g);
    for (int i = 0; i < 14; ++i) {
        const double y = area.top() + area.height() * rng.range(0.08, 0.95);
        const double w = area.width() * rng.range(0.04, 0.12);
        const double x = rng.range(area.left(), area.right() - w);
        QPainterPath line;
        line.moveTo(x, y);
        line.lineTo(x + w, y);
        outline(painter, line, QColor(255, 255, 255, 70), area.height() * 0.012 + 1);
    }
}

void rock(QPainter &painter, Rng &rng, QPointF foot, double size, const QColor &colour) {
    std::vector<Knot> points;
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        const double a = M_PI + M_PI * i / (n - 1);
        const double r = size * rng.range(0.75, 1.0);
        points.push_back({foot + QPointF(std::cos(a) * r, std::sin(a) * r * 0.7)});
    }
    points.push_back({foot + QPointF(size * 0.9, 2), true});
    points.push_back({foot + QPointF(-size * 0.9, 2), true});
    const QPainterPath shape = smoothClosed(points);
    sticker(painter, shape, colour, shade(colour, -0.5), std::max(1.0, size * 0.05));
}

void bubbles(QPainter &painter, Rng &rng, const QRectF &area, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        const double r = rng.range(4, 14) * area.width() / 2048.0;
        outline(painter, circle(at, r), QColor(255, 255, 255, 140), std::max(1.0, r * 0.25));
        painter.fillPath(circle(at + QPointF(-r * 0.3, -r * 0.3), r * 0.25), QColor(255, 255, 255, 170));
    }
}

} // namespace art::scenery
