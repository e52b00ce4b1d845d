#include "Props.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

#include <cmath>

namespace art::stage::props {

void eggs(Stage &s, double x, double ground, double width, int count, bool fossil) {
    const double r = s.w(width) / (count * 1.7);
    for (int i = 0; i < count; ++i) {
        const QPointF c =
            s.at(x, ground) + QPointF((i - (count - 1) / 2.0) * r * 1.6, -r * (1.1 + 0.25 * (i % 2)));
        const QPainterPath egg = ellipse(c, r * 0.78, r);
        const QColor base = fossil ? QColor(0x9A, 0x8C, 0x7A) : QColor(0xF4, 0xEC, 0xDA);
        outline(s.p, egg, shade(base, -0.55), std::max(1.5, r * 0.08));
        fillLit(s.p, egg, base, 0.18);
        if (!fossil)
            for (int k = 0; k < 3; ++k)
                s.p.fillPath(circle(c + QPointF((k - 1) * r * 0.3, (k % 2) * r * 0.3 - r * 0.2), r * 0.09),
                             QColor(0xB0, 0x9A, 0x80));
    }
}

void nest(Stage &s, double x, double ground, double width, int count, int hatchlings) {
    const QPointF c = s.at(x, ground);
    const double w = s.w(width);
    const QPainterPath back = ellipse(c - QPointF(0, w * 0.06), w * 0.5, w * 0.14);
    fillVertical(s.p, back, QColor(0x7A, 0x56, 0x36), QColor(0x5A, 0x3C, 0x24));
    eggs(s, x, ground - width * 0.06 * s.area.width() / s.area.height(), width * 0.8, count, false);
    for (int i = 0; i < hatchlings; ++i) {
        const double hx = x + (i - (hatchlings - 1) / 2.0) * width * 0.26;
        const Figure baby = creatures::hatchling();
        drawFigure(s.p, baby, tints::green(),
                   {s.at(hx, ground - width * 0.02 * s.area.width() / s.area.height()), w * 0.28, i % 2 == 0,
                    false});
    }
    const QPainterPath rim =
        ellipse(c, w * 0.55, w * 0.12).subtracted(ellipse(c - QPointF(0, w * 0.07), w * 0.47, w * 0.1));
    outline(s.p, rim, QColor(0x4A, 0x30, 0x1C), std::max(1.5, w * 0.01));
    fillLit(s.p, rim, QColor(0x9A, 0x6E, 0x44), 0.2);
}

void trail(Stage &s, QPointF from, QPointF to, int count, double size, bool round, const QColor &colour) {
    const QPointF a = s.at(from.x(), from.y());
    const QPointF b = s.at(to.x(), to.y());
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / M_PI + 90;
    const QPointF d = count > 1 ? (b - a) / (count - 1) : QPointF(0, 0);
    const double step = std::hypot(d.x(), d.y());
    // A single print (or prints on one spot) points up the picture and stays centred.
    const QPointF n = step > 0 ? QPointF(-d.y(), d.x()) / step : QPointF(0, 0);
    for (int i = 0; i < count; ++i) {
        // Prints grow towards the viewer, alternating left and right feet.
        const double t = count == 1 ? 1.0 : double(i) / (count - 1);
        const double sz = s.h(size) * (0.55 + 0.45 * t);
        const QPointF at = a + d * i + n * sz * 0.45 * ((i % 2) ? 1 : -1);
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(angle);
        turn.scale(1, 0.6 + 0.4 * t);
        const QPainterPath print = round
                                       ? ellipse(QPointF(0, 0), sz * 0.5, sz * 0.42)
                                       : glyphs::place(glyphs::footprint(), QRectF(-sz / 2, -sz / 2, sz, sz));
        const QPainterPath placed = turn.map(print);
        s.p.fillPath(placed.translated(0, -sz * 0.04), withAlpha(Qt::white, 0.25));
        s.p.fillPath(placed, colour);
    }
}

void rockSurface(Stage &s, const QRectF &box, const QColor &colour) {
    fillVertical(s.p, roundedRect(box, 0), shade(colour, 0.1), shade(colour, -0.12));
    for (int i = 0; i < 18; ++i) {
        QPainterPath crack;
        const QPointF start(s.rng.range(box.left(), box.right()), s.rng.range(box.top(), box.bottom()));
        crack.moveTo(start);
        crack.lineTo(start + QPointF(s.rng.range(-1, 1) * box.width() * 0.1,
                                     s.rng.range(-1, 1) * box.height() * 0.06));
        outline(s.p, crack, withAlpha(shade(colour, -0.35), 0.5), std::max(1.0, box.height() * 0.003));
    }
    for (int i = 0; i < 30; ++i)
        s.p.fillPath(
            circle(QPointF(s.rng.range(box.left(), box.right()), s.rng.range(box.top(), box.bottom())),
                   box.height() * s.rng.range(0.002, 0.008)),
            withAlpha(shade(colour, s.rng.chance(0.5) ? 0.3 : -0.3), 0.5));
}

void boneInRock(Stage &s, double x, double y, double size, double angle) {
    QTransform t;
    const QPointF c = s.at(x, y);
    t.translate(c.x(), c.y());
    t.rotate(angle);
    const double sz = s.h(size);
    const QPainterPath bone = t.map(glyphs::place(glyphs::bone(), QRectF(-sz / 2, -sz / 2, sz, sz)));
    s.p.fillPath(bone.translated(sz * 0.02, sz * 0.03), QColor(0, 0, 0, 60));
    outline(s.p, bone, QColor(0x6A, 0x54, 0x3A), std::max(1.5, sz * 0.02));
    fillLit(s.p, bone, pal::bone);
}

void digSite(Stage &s, double x, double ground, double width) {
    const QRectF pit(s.at(x - width / 2, ground - 0.06), QSizeF(s.w(width), s.h(0.08)));
    fillVertical(s.p, roundedRect(pit, s.h(0.01)), QColor(0xB0, 0x84, 0x58), QColor(0x8A, 0x62, 0x3C));
    QPen string(QColor(0xFF, 0xF4, 0xE0), std::max(1.0, s.h(0.002)));
    s.p.setPen(string);
    for (int i = 0; i <= 4; ++i)
        s.p.drawLine(QPointF(pit.left() + pit.width() * i / 4, pit.top()),
                     QPointF(pit.left() + pit.width() * i / 4, pit.bottom()));
    s.p.drawLine(pit.topLeft(), pit.topRight());
    s.p.drawLine(QPointF(pit.left(), pit.center().y()), QPointF(pit.right(), pit.center().y()));
    s.p.setPen(Qt::NoPen);
    boneInRock(s, x - width * 0.2, ground - 0.03, 0.05, 20);
    boneInRock(s, x + width * 0.15, ground - 0.025, 0.04, -35);
}

void tent(Stage &s, double x, double ground, double height, const QColor &colour) {
    const QPointF foot = s.at(x, ground);
    const double hh = s.h(height);
    const QPainterPath cloth =
        polygonPath({foot + QPointF(-hh * 0.9, 0), foot + QPointF(0, -hh), foot + QPointF(hh * 0.9, 0)});
    outline(s.p, cloth, shade(colour, -0.5), std::max(1.5, hh * 0.02));
    fillLit(s.p, cloth, colour, 0.15);
    s.p.fillPath(polygonPath({foot + QPointF(-hh * 0.2, 0), foot + QPointF(0, -hh * 0.6),
                              foot + QPointF(hh * 0.2, 0)}),
                 shade(colour, -0.45));
}

void glassCase(Stage &s, const QRectF &box) {
    const QPainterPath glass = roundedRect(box, 4);
    s.p.fillPath(glass, QColor(0xC8, 0xEC, 0xFF, 50));
    outline(s.p, glass, QColor(0xE8, 0xF6, 0xFF, 200), std::max(1.5, box.height() * 0.012));
    s.p.fillPath(polygonPath({box.topLeft() + QPointF(box.width() * 0.1, 0),
                              box.topLeft() + QPointF(box.width() * 0.22, 0),
                              box.bottomLeft() + QPointF(box.width() * 0.02, 0), box.bottomLeft()}),
                 QColor(255, 255, 255, 50));
    const QRectF base(box.bottomLeft() - QPointF(box.width() * 0.02, 0),
                      QSizeF(box.width() * 1.04, box.height() * 0.1));
    fillVertical(s.p, roundedRect(base, 3), QColor(0x4A, 0x4E, 0x54), QColor(0x2A, 0x2C, 0x30));
}

void sign(Stage &s, double x, double ground, double height) {
    const QPointF foot = s.at(x, ground);
    const double hh = s.h(height);
    QPainterPath post;
    post.moveTo(foot);
    post.lineTo(foot - QPointF(0, hh));
    outline(s.p, post, QColor(0x6A, 0x4A, 0x2E), hh * 0.08);
    const QRectF board(foot - QPointF(hh * 0.45, hh * 1.05), QSizeF(hh * 0.9, hh * 0.45));
    fillVertical(s.p, roundedRect(board, hh * 0.05), QColor(0xB8, 0x84, 0x4E), QColor(0x8A, 0x5C, 0x30));
    s.p.fillPath(
        glyphs::place(glyphs::footprint(), board.adjusted(hh * 0.3, hh * 0.06, -hh * 0.3, -hh * 0.06)),
        QColor(0xF4, 0xE6, 0xC8));
}

void branch(Stage &s, QPointF from, QPointF to, double thickness) {
    QPainterPath limb;
    limb.moveTo(s.at(from.x(), from.y()));
    limb.quadTo((s.at(from.x(), from.y()) + s.at(to.x(), to.y())) / 2 + QPointF(0, s.h(0.03)),
                s.at(to.x(), to.y()));
    outline(s.p, limb, QColor(0x4A, 0x30, 0x1C), s.h(thickness) * 1.3);
    outline(s.p, limb, QColor(0x8A, 0x5E, 0x3A), s.h(thickness));
    // Leaves sprouting from the top of the branch.
    for (int i = 1; i <= 4; ++i) {
        const QPointF at = s.at(from.x() + (to.x() - from.x()) * (i - 0.5) / 4.0,
                                from.y() + (to.y() - from.y()) * (i - 0.5) / 4.0);
        scenery::fern(s.p, at - QPointF(0, s.h(thickness) * 0.4), s.h(0.07), pal::leaf, (i % 2) ? 0.5 : -0.5);
    }
}

void campfire(Stage &s, double x, double ground, double size) {
    const QPointF foot = s.at(x, ground);
    const double sz = s.h(size);
    glow(s.p, circle(foot - QPointF(0, sz * 0.4), sz * 0.6), sz * 0.6, QColor(0xFF, 0xA8, 0x00, 200));
    for (int i = -1; i <= 1; i += 2) {
        QPainterPath log;
        log.moveTo(foot + QPointF(-sz * 0.6 * i, 0));
        log.lineTo(foot + QPointF(sz * 0.6 * i, -sz * 0.2));
        outline(s.p, log, QColor(0x5A, 0x3A, 0x22), sz * 0.16);
    }
    const QPainterPath flame = blob(QStringLiteral("%1,%2 %3,%4 %5,%6* %7,%4")
                                        .arg(foot.x() - sz * 0.35)
                                        .arg(foot.y() - sz * 0.1)
                                        .arg(foot.x() - sz * 0.2)
                                        .arg(foot.y() - sz * 0.6)
                                        .arg(foot.x())
                                        .arg(foot.y() - sz * 1.1)
                                        .arg(foot.x() + sz * 0.3)
                                        .toLatin1()
                                        .data());
    fillVertical(s.p, flame, pal::yellow, pal::orange);
}

void vintageCar(Stage &s, double x, double ground, double length) {
    const QPointF foot = s.at(x, ground);
    const double l = s.w(length);
    const QPainterPath body =
        roundedRect(QRectF(foot - QPointF(l / 2, l * 0.32), QSizeF(l, l * 0.2)), l * 0.05);
    const QPainterPath cabin =
        roundedRect(QRectF(foot - QPointF(l * 0.3, l * 0.52), QSizeF(l * 0.45, l * 0.24)), l * 0.04);
    for (const QPainterPath &part : {cabin, body}) {
        outline(s.p, part, QColor(0x2A, 0x2A, 0x20), std::max(1.5, l * 0.015));
        fillLit(s.p, part, QColor(0x6A, 0x74, 0x4C));
    }
    for (double wx : {-0.3, 0.3}) {
        const QPainterPath wheel = circle(foot + QPointF(l * wx, -l * 0.1), l * 0.1);
        s.p.fillPath(wheel, QColor(0x22, 0x22, 0x22));
        s.p.fillPath(circle(foot + QPointF(l * wx, -l * 0.1), l * 0.04), QColor(0xB0, 0xB0, 0xA0));
    }
}

void ruler(Stage &s, QPointF from, QPointF to, double width) {
    QPainterPath stick;
    stick.moveTo(s.at(from.x(), from.y()));
    stick.lineTo(s.at(to.x(), to.y()));
    outline(s.p, stick, QColor(0x8A, 0x6A, 0x10), s.h(width) * 1.3);
    outline(s.p, stick, pal::yellow, s.h(width));
}

void fossilSlab(Stage &s, const QRectF &box, const Figure &figure, const QColor &stone) {
    const QPainterPath slab = roundedRect(box, box.height() * 0.04);
    softShadow(s.p, slab, QPointF(0, box.height() * 0.02), box.height() * 0.03, QColor(0, 0, 0, 140));
    s.p.save();
    s.p.setClipPath(slab);
    rockSurface(s, box, stone);
    const double scale = std::min(box.width() * 0.8 / figure.width, box.height() * 0.8 / figure.height);
    QTransform t;
    t.translate(box.center().x() - figure.width * scale / 2, box.center().y() + figure.height * scale / 2);
    t.scale(scale, scale);
    const QPainterPath bones = t.map(skeleton(figure));
    s.p.fillPath(bones.translated(-scale, -scale), withAlpha(Qt::white, 0.3));
    s.p.fillPath(bones, shade(stone, -0.35));
    s.p.restore();
    outline(s.p, slab, shade(stone, -0.45), std::max(1.5, box.height() * 0.01));
}

void lens(Stage &s, QPointF centre, double radius) {
    const QPointF c = s.at(centre.x(), centre.y());
    const double r = s.h(radius);
    QPainterPath handle;
    handle.moveTo(c + QPointF(r * 0.7, r * 0.7));
    handle.lineTo(c + QPointF(r * 1.5, r * 1.5));
    outline(s.p, handle, QColor(0x3A, 0x2A, 0x1E), r * 0.3);
    outline(s.p, handle, QColor(0x7A, 0x4E, 0x2E), r * 0.22);
    outline(s.p, circle(c, r), QColor(0x2A, 0x2C, 0x30), r * 0.16);
    outline(s.p, circle(c, r), QColor(0xC8, 0xCC, 0xD0), r * 0.1);
}

void rockBand(Stage &s, double x, double width) {
    const QColor layers[] = {QColor(0xC8, 0x6A, 0x3A), QColor(0xE8, 0xC0, 0x7A), QColor(0x8A, 0x6A, 0x5A),
                             QColor(0xD8, 0x94, 0x5A), QColor(0x6A, 0x5A, 0x5A), QColor(0xE8, 0xD8, 0xB0),
                             QColor(0xA8, 0x5A, 0x3A), QColor(0xC8, 0xB0, 0x8A)};
    const int count = 16;
    for (int i = 0; i < count; ++i) {
        const QRectF band(s.at(x - width / 2, i / double(count)), QSizeF(s.w(width), s.h(1.0 / count) + 1));
        QPainterPath wavy;
        wavy.moveTo(band.topLeft());
        wavy.cubicTo(band.topLeft() + QPointF(band.width() * 0.3, -s.h(0.01)),
                     band.topRight() + QPointF(-band.width() * 0.3, s.h(0.01)), band.topRight());
        wavy.lineTo(band.bottomRight() + QPointF(0, 2));
        wavy.lineTo(band.bottomLeft() + QPointF(0, 2));
        wavy.closeSubpath();
        s.p.fillPath(wavy, layers[i % 8]);
    }
    for (double edge : {x - width / 2, x + width / 2}) {
        QPainterPath side;
        side.moveTo(s.at(edge, 0));
        side.lineTo(s.at(edge, 1));
        outline(s.p, side, QColor(0x4A, 0x32, 0x22), s.w(0.006));
    }
}

void milestones(Stage &s, const std::vector<QPointF> &path, double size) {
    QPainterPath road;
    road.moveTo(s.at(path.front().x(), path.front().y()));
    for (size_t i = 1; i < path.size(); ++i)
        road.lineTo(s.at(path[i].x(), path[i].y()));
    outline(s.p, road, QColor(0xC8, 0xA8, 0x78), s.h(size) * 1.4);
    outline(s.p, road, QColor(0xE8, 0xD2, 0xA4), s.h(size));
    for (size_t i = 0; i < path.size(); ++i) {
        const QPointF at = s.at(path[i].x(), path[i].y()) + QPointF(0, -s.h(size) * 0.6);
        const double sz = s.h(size) * 0.8;
        const QPainterPath stone =
            roundedRect(QRectF(at - QPointF(sz * 0.35, sz), QSizeF(sz * 0.7, sz)), sz * 0.3);
        outline(s.p, stone, QColor(0x5A, 0x5A, 0x5A), std::max(1.5, sz * 0.05));
        fillLit(s.p, stone, QColor(0xD0, 0xD0, 0xC8));
    }
}

void flower(Stage &s, double x, double ground, double height) {
    const QPointF foot = s.at(x, ground);
    const double hh = s.h(height);
    QPainterPath stem;
    stem.moveTo(foot);
    stem.quadTo(foot + QPointF(hh * 0.15, -hh * 0.5), foot - QPointF(0, hh));
    outline(s.p, stem, pal::leafDark, hh * 0.05);
    const QPointF head = foot - QPointF(0, hh);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        s.p.fillPath(circle(head + QPointF(std::cos(a), std::sin(a)) * hh * 0.12, hh * 0.1),
                     QColor(0xE8, 0x4A, 0x8A));
    }
    s.p.fillPath(circle(head, hh * 0.08), pal::yellow);
}

} // namespace art::stage::props
