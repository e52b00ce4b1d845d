#include "Portraits.h"

#include "Curves.h"
#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

#include <cmath>

namespace art::stage::portraits {

void rexFace(Stage &s, QPointF centre, double size) {
    const QPointF c = s.at(centre.x(), centre.y());
    const double u = s.h(size) / 100.0;
    auto at = [&](double x, double y) { return c + QPointF(x * u, y * u); };
    const Tint t = tints::green();
    const QColor edge = shade(t.base, -0.62);
    // Neck and shoulders below the head, then the skull, the snout and the lower jaw.
    const QPainterPath neck = smoothClosed({{at(-46, 20)}, {at(46, 20)}, {at(70, 120)}, {at(-70, 120)}});
    // Brow bumps over the eyes, cheeks wide at the back, a snout tapering towards the viewer.
    const QPainterPath skull = smoothClosed({{at(-52, -4)},
                                             {at(-48, -38)},
                                             {at(-32, -58)},
                                             {at(-14, -50)},
                                             {at(14, -50)},
                                             {at(32, -58)},
                                             {at(48, -38)},
                                             {at(52, -4)},
                                             {at(36, 22)},
                                             {at(-36, 22)}});
    const QPainterPath snout = smoothClosed(
        {{at(-32, 0)}, {at(-26, -24)}, {at(26, -24)}, {at(32, 0)}, {at(28, 44)}, {at(0, 54)}, {at(-28, 44)}});
    const QPainterPath jaw =
        smoothClosed({{at(-30, 30)}, {at(30, 30)}, {at(24, 64)}, {at(0, 72)}, {at(-24, 64)}});
    for (const QPainterPath &part : {neck, jaw, skull, snout}) {
        outline(s.p, part, edge, u * 3.2);
        fillLit(s.p, part, t.base, 0.14);
    }
    for (const QPointF &spot :
         {at(-30, -38), at(-20, -44), at(28, -40), at(0, -44), at(-40, -18), at(40, -20)})
        s.p.fillPath(ellipse(spot, u * 3.4, u * 2.4), withAlpha(t.accent, 0.7));
    s.p.fillPath(smoothClosed({{at(-20, 40)}, {at(20, 40)}, {at(16, 62)}, {at(0, 68)}, {at(-16, 62)}}),
                 t.belly);
    QPainterPath mouth;
    mouth.moveTo(at(-28, 42));
    mouth.quadTo(at(0, 52), at(28, 42));
    outline(s.p, mouth, edge, u * 1.6);
    for (int i = -3; i <= 3; ++i) {
        const QPointF root = at(i * 7.5, 45 + std::abs(i) * -0.8);
        s.p.fillPath(
            polygonPath({root + QPointF(-u * 2.2, 0), root + QPointF(u * 2.2, 0), root + QPointF(0, u * 5)}),
            Qt::white);
    }
    for (int side : {-1, 1}) {
        const QPointF eye = at(side * 24, -22);
        s.p.fillPath(circle(eye, u * 9.5), QColor(20, 20, 20));
        s.p.fillPath(circle(eye, u * 8), Qt::white);
        s.p.fillPath(circle(eye + QPointF(-side * u * 1.5, u * 1), u * 4.6), QColor(0xC8, 0x8A, 0x10));
        s.p.fillPath(circle(eye + QPointF(-side * u * 1.5, u * 1), u * 2.6), QColor(20, 18, 16));
        s.p.fillPath(circle(eye + QPointF(-side * u * 0.2, -u * 2), u * 1.5), Qt::white);
        QPainterPath brow;
        brow.moveTo(eye + QPointF(-u * 11, -u * 11 + side * u * 2));
        brow.quadTo(eye + QPointF(0, -u * 16), eye + QPointF(u * 11, -u * 11 - side * u * 2));
        outline(s.p, brow, edge, u * 3);
        s.p.fillPath(ellipse(at(side * 9, 14), u * 3.4, u * 2.4), shade(t.base, -0.55));
    }
}

void featherUnderLens(Stage &s, QPointF centre, double radius) {
    const QPointF c = s.at(centre.x(), centre.y());
    const double r = s.h(radius);
    const QPainterPath view = circle(c, r);
    softShadow(s.p, view, QPointF(0, r * 0.04), r * 0.06, QColor(0, 0, 0, 160));
    fillVertical(s.p, view, QColor(0xF4, 0xEE, 0xDC), QColor(0xD8, 0xCC, 0xB0));
    s.p.save();
    s.p.setClipPath(view);
    const QPainterPath vane =
        glyphs::place(glyphs::feather(), QRectF(c - QPointF(r * 0.9, r * 0.9), QSizeF(r * 1.8, r * 1.8)));
    s.p.fillPath(vane, QColor(0x5A, 0x52, 0x4A, 160));
    // Pigment packets: tiny sausages scattered along the feather.
    for (int i = 0; i < 90; ++i) {
        const QPointF at(s.rng.range(c.x() - r, c.x() + r), s.rng.range(c.y() - r, c.y() + r));
        if (!vane.contains(at)) continue;
        QTransform t;
        t.translate(at.x(), at.y());
        t.rotate(s.rng.range(-60, 60));
        s.p.fillPath(t.map(roundedRect(QRectF(-r * 0.05, -r * 0.018, r * 0.1, r * 0.036), r * 0.018)),
                     QColor(0x22, 0x1A, 0x16));
    }
    s.p.restore();
    outline(s.p, view, QColor(0x2A, 0x2C, 0x30), r * 0.1);
    outline(s.p, view, QColor(0xB8, 0xBC, 0xC2), r * 0.05);
}

void cutaway(Stage &s, QPointF at, double radius, bool brain) {
    const double r = s.h(radius);
    const QPainterPath window = circle(at, r);
    outline(s.p, window, Qt::white, r * 0.22);
    fillVertical(s.p, window, QColor(0xF0, 0xD8, 0xC8), QColor(0xD0, 0xB0, 0x9C));
    s.p.save();
    s.p.setClipPath(window);
    if (brain) {
        s.p.fillPath(glyphs::place(glyphs::brain(),
                                   QRectF(at - QPointF(r * 0.55, r * 0.55), QSizeF(r * 1.1, r * 1.1))),
                     QColor(0xE8, 0x8A, 0xA0));
    } else {
        // A vertebra seen end-on: a bony ring around the wider but empty nerve canal.
        s.p.fillPath(circle(at, r * 0.72), pal::bone);
        s.p.fillPath(circle(at, r * 0.4), QColor(0xD0, 0xB0, 0x9C));
        outline(s.p, circle(at, r * 0.4), QColor(0x8A, 0x6A, 0x50), r * 0.06);
    }
    s.p.restore();
    outline(s.p, window, pal::darkBlue, r * 0.08);
}

void callout(Stage &s, QPointF from, QPointF centre, double radius, bool brain) {
    const double r = s.h(radius);
    const double ring = r * 0.22;
    QPainterPath tie;
    tie.moveTo(from);
    tie.lineTo(centre);
    outline(s.p, tie, pal::darkBlue, r * 0.1);
    outline(s.p, tie, Qt::white, r * 0.05);
    outline(s.p, circle(from, ring), pal::darkBlue, r * 0.1);
    outline(s.p, circle(from, ring), Qt::white, r * 0.05);
    cutaway(s, centre, radius, brain);
}

} // namespace art::stage::portraits
