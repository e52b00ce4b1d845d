#include "Buildings.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

namespace art::stage {

namespace {

void windowRow(Stage &s, const QRectF &wall, double y, double height, int count, const QColor &glass,
               bool arched) {
    const double gap = wall.width() / count;
    for (int i = 0; i < count; ++i) {
        const QRectF pane(wall.left() + gap * (i + 0.28), y, gap * 0.44, height);
        QPainterPath shape;
        if (arched) {
            shape.moveTo(pane.bottomLeft());
            shape.lineTo(pane.left(), pane.top() + pane.width() / 2);
            shape.arcTo(QRectF(pane.left(), pane.top(), pane.width(), pane.width()), 180, -180);
            shape.lineTo(pane.bottomRight());
            shape.closeSubpath();
        } else {
            shape = roundedRect(pane, pane.width() * 0.1);
        }
        fillVertical(s.p, shape, shade(glass, 0.2), glass);
    }
}

} // namespace

void building(Stage &s, const Building &b) {
    const QRectF wall(s.at(b.x - b.width / 2, b.ground - b.height), QSizeF(s.w(b.width), s.h(b.height)));
    const QColor edge = shade(b.wall, -0.5);
    const double line = std::max(1.5, s.h(0.006));
    softShadow(s.p, roundedRect(wall, 2), QPointF(0, s.h(0.01)), s.h(0.015), QColor(0, 0, 0, 90));
    if (b.towers)
        for (double side : {-1.0, 1.0}) {
            const QRectF tower(s.at(b.x + side * b.width * 0.42 - b.width * 0.08, b.ground - b.height * 1.55),
                               QSizeF(s.w(b.width * 0.16), s.h(b.height * 1.55)));
            outline(s.p, roundedRect(tower, 2), edge, line * 2);
            fillLit(s.p, roundedRect(tower, 2), b.wall);
            const QPainterPath spire =
                polygonPath({tower.topLeft(), QPointF(tower.center().x(), tower.top() - tower.width() * 0.9),
                             tower.topRight()});
            outline(s.p, spire, edge, line * 2);
            fillLit(s.p, spire, b.roof);
            windowRow(s, tower, tower.top() + tower.height() * 0.12, tower.height() * 0.18, 1,
                      QColor(0x4A, 0x6A, 0x8A), true);
        }
    if (b.dome) {
        const QPainterPath dome =
            ellipse(QPointF(wall.center().x(), wall.top()), wall.width() * 0.16, wall.height() * 0.34);
        outline(s.p, dome, edge, line * 2);
        fillVertical(s.p, dome, QColor(0xC8, 0xEC, 0xFF), QColor(0x6A, 0xB0, 0xD8));
    }
    outline(s.p, roundedRect(wall, 2), edge, line * 2);
    fillLit(s.p, roundedRect(wall, 2), b.wall);
    // The roof line, with a triangular pediment over a portico.
    s.p.fillRect(QRectF(wall.left() - s.w(0.01), wall.top() - s.h(0.02), wall.width() + s.w(0.02), s.h(0.03)),
                 b.roof);
    if (b.glass) {
        const QRectF front = wall.adjusted(wall.width() * 0.08, wall.height() * 0.2, -wall.width() * 0.08,
                                           -wall.height() * 0.05);
        fillVertical(s.p, roundedRect(front, 3), QColor(0xB8, 0xE4, 0xFA), QColor(0x5A, 0x9C, 0xC8));
        QPen mullion(shade(b.wall, -0.2), line);
        s.p.setPen(mullion);
        for (int i = 1; i < 6; ++i)
            s.p.drawLine(QPointF(front.left() + front.width() * i / 6, front.top()),
                         QPointF(front.left() + front.width() * i / 6, front.bottom()));
        s.p.drawLine(QPointF(front.left(), front.center().y()), QPointF(front.right(), front.center().y()));
        s.p.setPen(Qt::NoPen);
        s.p.fillPath(polygonPath({front.topLeft(), front.topLeft() + QPointF(front.width() * 0.2, 0),
                                  front.bottomLeft() + QPointF(front.width() * 0.05, 0), front.bottomLeft()}),
                     QColor(255, 255, 255, 60));
    } else {
        windowRow(s, wall, wall.top() + wall.height() * 0.16, wall.height() * 0.24,
                  std::max(3, int(b.width * 14)), QColor(0x4A, 0x6A, 0x8A), true);
        windowRow(s, wall, wall.top() + wall.height() * 0.54, wall.height() * 0.22,
                  std::max(3, int(b.width * 14)), QColor(0x4A, 0x6A, 0x8A), false);
    }
    if (b.columns > 0) {
        const QRectF portico(wall.center().x() - wall.width() * 0.28, wall.top() + wall.height() * 0.12,
                             wall.width() * 0.56, wall.height() * 0.88);
        const QPainterPath pediment =
            polygonPath({portico.topLeft() + QPointF(-s.w(0.01), 0),
                         QPointF(portico.center().x(), portico.top() - portico.height() * 0.28),
                         portico.topRight() + QPointF(s.w(0.01), 0)});
        outline(s.p, pediment, edge, line * 2);
        fillLit(s.p, pediment, shade(b.wall, 0.12));
        s.p.fillRect(portico, shade(b.wall, -0.3));
        for (int i = 0; i < b.columns; ++i) {
            const double cx = portico.left() + portico.width() * (i + 0.5) / b.columns;
            const QRectF column(cx - portico.width() * 0.035, portico.top(), portico.width() * 0.07,
                                portico.height());
            fillVertical(s.p, roundedRect(column, 2), shade(b.wall, 0.25), shade(b.wall, 0.05));
        }
    }
    const QRectF door(wall.center().x() - wall.width() * 0.06, wall.bottom() - wall.height() * 0.32,
                      wall.width() * 0.12, wall.height() * 0.32);
    s.p.fillPath(roundedRect(door, door.width() * 0.2), QColor(0x4A, 0x2E, 0x1E));
    if (b.stairs)
        for (int i = 0; i < 4; ++i)
            s.p.fillRect(QRectF(door.left() - door.width() * (0.6 + i * 0.5), wall.bottom() + i * s.h(0.012),
                                door.width() * (2.2 + i), s.h(0.012)),
                         shade(b.wall, 0.1 - i * 0.06));
    if (b.banner) {
        const QRectF flag(wall.left() + wall.width() * 0.12, wall.top() + wall.height() * 0.14,
                          wall.width() * 0.14, wall.height() * 0.55);
        s.p.fillPath(roundedRect(flag, 2), pal::orange);
        const Figure rex = creatures::tyrannosaurus();
        const QRectF unitsBox(0, -rex.height, rex.width, rex.height);
        s.p.fillPath(fitUnits(unitsBox, flag.adjusted(flag.width() * 0.08, 0, -flag.width() * 0.08, 0))
                         .map(skeleton(rex)),
                     Qt::white);
    }
    if (b.atrium > 0) {
        const QRectF hall(wall.left() + wall.width() * (b.atrium - 0.13), wall.top() - wall.height() * 0.25,
                          wall.width() * 0.26, wall.height() * 1.25);
        outline(s.p, roundedRect(hall, 3), edge, line * 2);
        fillVertical(s.p, roundedRect(hall, 3), QColor(0xC8, 0xEC, 0xFA), QColor(0x6A, 0xAC, 0xD0));
        const Figure neck = creatures::brachiosaurus();
        const QRectF unitsBox(0, -neck.height, neck.width, neck.height);
        s.p.fillPath(fitUnits(unitsBox, hall.adjusted(hall.width() * 0.08, hall.height() * 0.12,
                                                      -hall.width() * 0.08, -hall.height() * 0.04))
                         .map(skeleton(neck)),
                     QColor(0xF4, 0xEC, 0xDA));
    }
    if (b.statues) {
        const Figure animals[] = {creatures::triceratops(), creatures::stegosaurus(),
                                  creatures::triceratops()};
        for (int i = 0; i < 3; ++i) {
            const QRectF plinth(wall.left() + wall.width() * (0.12 + i * 0.34),
                                wall.top() - wall.height() * 0.3, wall.width() * 0.1, wall.height() * 0.28);
            const Figure &f = animals[i];
            s.p.fillPath(fitUnits(QRectF(0, -f.height, f.width, f.height), plinth, i == 2).map(silhouette(f)),
                         shade(b.wall, -0.25));
        }
    }
}

void footprintBuilding(Stage &s, double x, double ground, double width) {
    const QRectF box(s.at(x - width / 2, ground - width * 0.55 * s.area.width() / s.area.height()),
                     QSizeF(s.w(width), s.w(width) * 0.55));
    QTransform squash;
    squash.translate(box.left(), box.top());
    squash.scale(box.width() / 100.0, box.height() / 100.0);
    const QPainterPath print = squash.map(glyphs::footprint());
    softShadow(s.p, print, QPointF(0, s.h(0.02)), s.h(0.02), QColor(0, 0, 0, 110));
    outline(s.p, print, QColor(0x7A, 0x80, 0x86), std::max(1.5, s.h(0.008)));
    fillLit(s.p, print, QColor(0xF4, 0xF6, 0xF8));
}

void parkGate(Stage &s, double x, double ground, double width) {
    const QPointF foot = s.at(x, ground);
    const double w = s.w(width);
    for (double side : {-0.5, 0.42}) {
        const QRectF post(foot + QPointF(w * side, -w * 0.5), QSizeF(w * 0.08, w * 0.5));
        fillLit(s.p, roundedRect(post, 3), pal::orange);
    }
    QPainterPath arch;
    arch.moveTo(foot + QPointF(-w * 0.5, -w * 0.45));
    arch.quadTo(foot + QPointF(0, -w * 0.8), foot + QPointF(w * 0.5, -w * 0.45));
    outline(s.p, arch, shade(pal::yellow, -0.5), w * 0.09);
    outline(s.p, arch, pal::yellow, w * 0.07);
    for (int i = 0; i < 5; ++i)
        s.p.fillPath(
            circle(foot + QPointF(-w * 0.36 + i * w * 0.18, -w * 0.6 - (i % 2) * w * 0.03), w * 0.02),
            pal::lightBlue);
}

} // namespace art::stage
