#include "Scenery.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art::scenery {

void sky(QPainter &painter, const QRectF &area, Sky kind) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    switch (kind) {
    case Sky::Day:
        g.setColorAt(0, QColor(0x3E, 0x9E, 0xE0));
        g.setColorAt(0.6, pal::lightBlue);
        g.setColorAt(1, QColor(0xE4, 0xF6, 0xFF));
        break;
    case Sky::Sunset:
        g.setColorAt(0, QColor(0x3A, 0x2A, 0x6A));
        g.setColorAt(0.45, QColor(0xD8, 0x5A, 0x4A));
        g.setColorAt(0.75, pal::orange);
        g.setColorAt(1, pal::yellow);
        break;
    case Sky::Dusk:
        g.setColorAt(0, QColor(0x0E, 0x1C, 0x3A));
        g.setColorAt(0.55, pal::darkBlue);
        g.setColorAt(1, QColor(0x3B, 0x7C, 0xA8));
        break;
    case Sky::Night:
        g.setColorAt(0, QColor(0x05, 0x08, 0x14));
        g.setColorAt(0.7, QColor(0x0C, 0x1E, 0x3C));
        g.setColorAt(1, QColor(0x1A, 0x3A, 0x5E));
        break;
    case Sky::Polar:
        g.setColorAt(0, QColor(0x6C, 0xA8, 0xD8));
        g.setColorAt(0.7, QColor(0xC8, 0xE8, 0xF6));
        g.setColorAt(1, QColor(0xF2, 0xFA, 0xFF));
        break;
    case Sky::Underwater:
        g.setColorAt(0, QColor(0x4C, 0xC0, 0xE8));
        g.setColorAt(0.5, pal::sea);
        g.setColorAt(1, QColor(0x06, 0x2A, 0x4C));
        break;
    }
    painter.fillRect(area, g);
}

void sun(QPainter &painter, QPointF centre, double radius, const QColor &colour) {
    QRadialGradient halo(centre, radius * 3.2);
    halo.setColorAt(0, withAlpha(shade(colour, 0.4), 0.55));
    halo.setColorAt(1, withAlpha(colour, 0));
    painter.fillPath(circle(centre, radius * 3.2), halo);
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    disc.setColorAt(0, shade(colour, 0.55));
    disc.setColorAt(1, colour);
    painter.fillPath(circle(centre, radius), disc);
}

void moon(QPainter &painter, QPointF centre, double radius) {
    glow(painter, circle(centre, radius * 1.1), radius * 0.6, QColor(255, 250, 220, 110));
    const QPainterPath disc = circle(centre, radius);
    painter.fillPath(disc, QColor(0xFA, 0xF4, 0xDC));
    painter.save();
    painter.setClipPath(disc);
    painter.fillPath(circle(centre + QPointF(radius * 0.35, -radius * 0.2), radius * 0.22),
                     QColor(0xE6, 0xDC, 0xBC));
    painter.fillPath(circle(centre + QPointF(-radius * 0.3, radius * 0.35), radius * 0.16),
                     QColor(0xE6, 0xDC, 0xBC));
    painter.restore();
}

QPainterPath cloud(QPointF centre, double width, Rng &rng) {
    QPainterPath shape;
    const int puffs = 4 + rng.below(3);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double x = centre.x() + (t - 0.5) * width * 0.8;
        const double r = width * (0.16 + 0.12 * std::sin(t * M_PI)) * rng.range(0.85, 1.15);
        shape.addEllipse(QPointF(x, centre.y() - r * 0.35), r, r * 0.9);
    }
    shape.addRoundedRect(
        QRectF(centre.x() - width * 0.45, centre.y() - width * 0.08, width * 0.9, width * 0.16), width * 0.08,
        width * 0.08);
    shape.setFillRule(Qt::WindingFill);
    return shape.simplified();
}

void clouds(QPainter &painter, Rng &rng, const QRectF &band, int count, const QColor &colour) {
    for (int i = 0; i < count; ++i) {
        const double width = band.height() * rng.range(1.2, 2.2);
        const QPointF at(band.left() + band.width() * (i + rng.range(0.1, 0.9)) / count,
                         band.top() + band.height() * rng.range(0.3, 0.8));
        const QPainterPath shape = cloud(at, width, rng);
        fillVertical(painter, shape, colour, shade(colour, -0.12));
    }
}

void stars(QPainter &painter, Rng &rng, const QRectF &area, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        const double r = rng.range(0.8, 2.6) * area.width() / 2048.0 * 1.5;
        painter.fillPath(circle(at, r), QColor(255, 255, 240, int(rng.range(120, 255))));
        if (rng.chance(0.08))
            painter.fillPath(starPath(at, r * 4, r * 0.9, 4, 0), QColor(255, 255, 240, 200));
    }
}

void meteor(QPainter &painter, QPointF head, QPointF towards, double size) {
    const QPointF dir = (towards - head) / std::hypot(towards.x() - head.x(), towards.y() - head.y());
    const QPointF normal(-dir.y(), dir.x());
    const QPointF tail = head - dir * size * 7;
    QPainterPath trail;
    trail.moveTo(head + normal * size * 0.9);
    trail.lineTo(tail);
    trail.lineTo(head - normal * size * 0.9);
    trail.closeSubpath();
    QLinearGradient g(head, tail);
    g.setColorAt(0, QColor(255, 240, 200, 240));
    g.setColorAt(0.3, withAlpha(pal::yellow, 0.75));
    g.setColorAt(1, withAlpha(pal::orange, 0));
    painter.fillPath(trail, g);
    glow(painter, circle(head, size * 1.2), size * 1.2, withAlpha(pal::yellow, 0.8));
    painter.fillPath(circle(head, size), QColor(0x7A, 0x5A, 0x44));
    painter.fillPath(circle(head + dir * size * 0.3, size * 0.7), QColor(255, 220, 160));
}

} // namespace art::scenery
