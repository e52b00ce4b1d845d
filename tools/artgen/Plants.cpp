#include "Scenery.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art::scenery {

namespace {

// One leaf blade along a curve from base to tip.
QPainterPath blade(QPointF base, QPointF bend, QPointF tip, double width) {
    const QPointF dir = tip - base;
    const double length = std::hypot(dir.x(), dir.y());
    const QPointF normal(-dir.y() / length * width, dir.x() / length * width);
    QPainterPath path;
    path.moveTo(base);
    path.cubicTo(base + normal, bend + normal, tip);
    path.cubicTo(bend - normal, base - normal, base);
    return path;
}

} // namespace

void fern(QPainter &painter, QPointF foot, double size, const QColor &colour, double lean) {
    const QColor edge = shade(colour, -0.45);
    for (int i = 0; i < 7; ++i) {
        const double a = (-160 + i * 23 + lean * 20) * M_PI / 180.0;
        const QPointF tip = foot + QPointF(std::cos(a) * size, std::sin(a) * size);
        const QPointF bend =
            foot + QPointF(std::cos(a) * size * 0.6, std::sin(a) * size * 0.75 - size * 0.12);
        const QPainterPath leaf = blade(foot, bend, tip, size * 0.1);
        outline(painter, leaf, edge, std::max(1.0, size * 0.03));
        fillLit(painter, leaf, i % 2 ? colour : shade(colour, 0.1), 0.1);
        // Leaflets: short notches along the frond.
        QPainterPath rib;
        rib.moveTo(foot);
        rib.quadTo(bend, tip);
        outline(painter, rib, withAlpha(edge, 0.6), std::max(1.0, size * 0.012));
    }
}

void palm(QPainter &painter, Rng &rng, QPointF foot, double height, const QColor &leaf) {
    const double lean = rng.range(-0.12, 0.12) * height;
    const QPointF top = foot + QPointF(lean, -height);
    QPainterPath trunk;
    trunk.moveTo(foot);
    trunk.quadTo(foot + QPointF(lean * 0.2, -height * 0.5), top);
    const QColor bark(0x8A, 0x5E, 0x3A);
    outline(painter, trunk, shade(bark, -0.45), height * 0.075);
    outline(painter, trunk, bark, height * 0.05);
    for (int i = 1; i < 7; ++i) {
        const double t = i / 7.0;
        const QPointF at = foot * (1 - t) * (1 - t) +
                           (foot + QPointF(lean * 0.2, -height * 0.5)) * 2 * t * (1 - t) + top * t * t;
        QPainterPath ring;
        ring.moveTo(at - QPointF(height * 0.024, 0));
        ring.lineTo(at + QPointF(height * 0.024, -height * 0.01));
        outline(painter, ring, shade(bark, -0.35), std::max(1.0, height * 0.008));
    }
    const QColor edge = shade(leaf, -0.45);
    for (int i = 0; i < 8; ++i) {
        const double a = (-180 + i * 25.7 + rng.range(-6, 6)) * M_PI / 180.0;
        const double len = height * rng.range(0.42, 0.55);
        const QPointF tip = top + QPointF(std::cos(a) * len, std::sin(a) * len * 0.6 + len * 0.35);
        const QPointF bend = top + QPointF(std::cos(a) * len * 0.55, std::sin(a) * len * 0.6 - len * 0.12);
        const QPainterPath frond = blade(top, bend, tip, len * 0.11);
        outline(painter, frond, edge, std::max(1.0, height * 0.01));
        fillLit(painter, frond, i % 2 ? leaf : shade(leaf, 0.12), 0.12);
    }
}

void conifer(QPainter &painter, QPointF foot, double height, const QColor &colour) {
    const QColor edge = shade(colour, -0.5);
    QPainterPath trunk;
    trunk.moveTo(foot);
    trunk.lineTo(foot + QPointF(0, -height * 0.9));
    outline(painter, trunk, QColor(0x5A, 0x3C, 0x26), height * 0.035);
    // Tufts of an araucaria: flat clouds of needles on a tall bare trunk.
    for (int i = 0; i < 4; ++i) {
        const double y = foot.y() - height * (0.55 + i * 0.13);
        const double w = height * (0.34 - i * 0.06);
        QPainterPath tuft = ellipse(QPointF(foot.x(), y), w, height * 0.055);
        outline(painter, tuft, edge, std::max(1.0, height * 0.012));
        fillLit(painter, tuft, shade(colour, i * 0.05), 0.15);
    }
}

void bush(QPainter &painter, Rng &rng, QPointF foot, double size, const QColor &colour) {
    QPainterPath shape;
    for (int i = 0; i < 5; ++i) {
        const double x = foot.x() + (i - 2) * size * 0.32 + rng.range(-0.05, 0.05) * size;
        const double r = size * (0.32 + 0.18 * (1 - std::abs(i - 2) / 2.0)) * rng.range(0.9, 1.1);
        shape.addEllipse(QPointF(x, foot.y() - r * 0.8), r, r * 0.85);
    }
    shape.setFillRule(Qt::WindingFill);
    shape = shape.simplified();
    outline(painter, shape, shade(colour, -0.45), std::max(1.0, size * 0.04));
    fillLit(painter, shape, colour, 0.16);
}

void grass(QPainter &painter, Rng &rng, const QRectF &band, int count, const QColor &colour) {
    for (int i = 0; i < count; ++i) {
        const QPointF foot(rng.range(band.left(), band.right()), rng.range(band.top(), band.bottom()));
        const double h = band.height() * rng.range(0.6, 1.4);
        for (int k = -1; k <= 1; ++k) {
            const QPointF tip = foot + QPointF(k * h * 0.35 + rng.range(-3, 3), -h * (k == 0 ? 1.0 : 0.7));
            painter.fillPath(blade(foot, (foot + tip) / 2, tip, h * 0.08), colour);
        }
    }
}

void seaweed(QPainter &painter, Rng &rng, QPointF foot, double height, const QColor &colour) {
    QPainterPath stem;
    stem.moveTo(foot);
    const double sway = height * 0.12;
    stem.cubicTo(foot + QPointF(sway, -height * 0.33), foot + QPointF(-sway, -height * 0.66),
                 foot + QPointF(rng.range(-sway, sway), -height));
    outline(painter, stem, shade(colour, -0.4), height * 0.07);
    outline(painter, stem, colour, height * 0.045);
}

} // namespace art::scenery
