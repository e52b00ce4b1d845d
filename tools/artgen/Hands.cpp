// The pointing hands of the help hints. Each picture's top-left corner is the hint's anchor, so the
// fingertip sits near that corner.
#include "Kinds.h"

#include "Curves.h"
#include "Glyphs.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>
#include <functional>

namespace art::kinds {

namespace {

// A white cartoon glove pointing up, in a 100 x 140 box.
struct Glove {
    QPainterPath hand;
    QPainterPath cuff;
    QPainterPath creases;
};

Glove glove() {
    Glove g;
    QPainterPath hand = roundedRect(QRectF(37, 4, 21, 76), 10.5);
    hand.addPath(roundedRect(QRectF(30, 50, 62, 64), 22));
    hand.addEllipse(QPointF(67, 56), 10, 10);
    hand.addEllipse(QPointF(82, 62), 9, 9);
    hand.addPath(blob("34,96 18,80 12,66 20,60 32,68 42,80"));
    hand.setFillRule(Qt::WindingFill);
    g.hand = hand.simplified();
    g.cuff = roundedRect(QRectF(34, 108, 54, 26), 8);
    g.creases.moveTo(58, 64);
    g.creases.lineTo(58, 74);
    g.creases.moveTo(74, 68);
    g.creases.lineTo(74, 78);
    g.creases.moveTo(41, 30);
    g.creases.lineTo(54, 30);
    return g;
}

// Draws the glove turned by an angle (degrees, clockwise from up), as large as fits the box.
void drawGlove(QPainter &p, const QRectF &box, double angle) {
    const Glove g = glove();
    QTransform turn;
    turn.rotate(angle);
    const QRectF turned = turn.map(g.hand.united(g.cuff)).boundingRect();
    const double scale = std::min(box.width() / turned.width(), box.height() / turned.height());
    QTransform t;
    t.translate(box.left() - turned.left() * scale, box.top() - turned.top() * scale);
    t.scale(scale, scale);
    t.rotate(angle);
    const double height = 140 * scale;
    const double edge = std::max(1.5, height * 0.022);
    const QPainterPath hand = t.map(g.hand);
    const QPainterPath cuff = t.map(g.cuff);
    softShadow(p, hand.united(cuff), QPointF(height * 0.02, height * 0.03), height * 0.03,
               QColor(0, 0, 0, 140));
    outline(p, cuff, pal::darkBlue, edge * 2);
    fillLit(p, cuff, pal::yellow);
    outline(p, hand, pal::darkBlue, edge * 2);
    fillVertical(p, hand, Qt::white, QColor(0xE2, 0xEC, 0xF2));
    outline(p, t.map(g.creases), withAlpha(pal::darkBlue, 0.6), edge * 0.8);
}

// A double-headed arrow between two points, in the highlight yellow.
void doubleArrow(QPainter &p, QPointF a, QPointF b, double width) {
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath shaft;
    shaft.moveTo(a + d * width * 1.5);
    shaft.lineTo(b - d * width * 1.5);
    QPainterPath shape = strokeShape(shaft, width);
    for (const auto &[tip, dir] : {std::pair{a, d}, std::pair{b, -d}})
        shape = shape.united(polygonPath(
            {tip, tip + dir * width * 2.2 + n * width * 1.4, tip + dir * width * 2.2 - n * width * 1.4}));
    softShadow(p, shape, QPointF(0, width * 0.2), width * 0.3, QColor(0, 0, 0, 140));
    outline(p, shape, pal::darkBlue, width * 0.3);
    fillLit(p, shape, pal::yellow);
}

// Three short strokes fanning out from a point: a tap.
void tapMarks(QPainter &p, QPointF at, double size) {
    for (int i = -1; i <= 1; ++i) {
        const double a = (-135 + i * 38) * M_PI / 180.0;
        QPainterPath stroke;
        stroke.moveTo(at + QPointF(std::cos(a), std::sin(a)) * size * 0.45);
        stroke.lineTo(at + QPointF(std::cos(a), std::sin(a)) * size);
        outline(p, stroke, pal::darkBlue, size * 0.22);
        outline(p, stroke, pal::yellow, size * 0.13);
    }
}

} // namespace

void hands(Output &out) {
    const struct {
        const char *file;
        int w, h;
        const char *role;
        std::function<void(QPainter &)> draw;
    } pictures[] = {
        {"imgs/hand1.png", 114, 82, "help hint hand, pointing",
         [](QPainter &p) { drawGlove(p, QRectF(2, 2, 110, 76), -62); }},
        {"imgs/hand2.png", 72, 153, "help hint hand, pointing up",
         [](QPainter &p) { drawGlove(p, QRectF(2, 2, 66, 148), -12); }},
        {"imgs/hand3.png", 182, 286, "help hint hand: drag the strips up or down",
         [](QPainter &p) {
             doubleArrow(p, QPointF(150, 20), QPointF(150, 266), 16);
             drawGlove(p, QRectF(4, 60, 124, 214), 0);
         }},
        {"imgs/hand4.png", 118, 138, "help hint hand: swipe the pictures",
         [](QPainter &p) {
             doubleArrow(p, QPointF(8, 20), QPointF(110, 20), 10);
             drawGlove(p, QRectF(20, 38, 78, 96), 0);
         }},
        {"imgs/hand5.png", 182, 286, "help hint hand: tap the pieces",
         [](QPainter &p) {
             tapMarks(p, QPointF(58, 58), 44);
             drawGlove(p, QRectF(20, 62, 150, 218), 0);
         }},
    };
    for (const auto &picture : pictures) {
        Canvas c(picture.w, picture.h);
        picture.draw(c.p);
        out.png(QString::fromLatin1(picture.file), c.take(), QString::fromLatin1(picture.role));
    }
}

} // namespace art::kinds
