#include "Symbols.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>

namespace art::symbols {

namespace {

// The T. rex's head and neck, in the figure's units.
const QRectF rexHead(128, -118, 76, 76);
// From the middle of the tail to the toes: the whole animal but the tail tip.
const QRectF rexBody(40, -120, 166, 122);

} // namespace

QPainterPath mythsShape() {
    const QPointF centre(56, 54);
    const QPainterPath window = circle(centre, 36);
    QPainterPath head = fitUnits(rexHead, QRectF(16, 22, 84, 84)).map(silhouette(creatures::tyrannosaurus()));
    head = head.intersected(window).subtracted(circle(QPointF(70, 44), 4));
    QPainterPath ring = circle(centre, 44).subtracted(circle(centre, 38));
    // A round "?" tag knocked out of a disc, overlapping the ring's corner.
    const QPointF tag(22, 22);
    ring = ring.subtracted(circle(tag, 24));
    head.addPath(ring);
    head.addPath(circle(tag, 20).subtracted(textAround(QStringLiteral("?"), font(Face::Bold, 34), tag)));
    return head;
}

QPainterPath finderShape() {
    QPainterPath map =
        polygonPath({{6, 40}, {34, 30}, {66, 40}, {94, 30}, {94, 84}, {66, 94}, {34, 84}, {6, 94}});
    map = map.subtracted(
        glyphs::place(glyphs::pin(), QRectF(28, 0, 44, 56)).united(circle(QPointF(50, 24), 24)));
    map.addPath(glyphs::place(glyphs::pin(), QRectF(32, 4, 36, 48)));
    return map;
}

QPainterPath newsShape() {
    QPainterPath sheet = glyphs::place(glyphs::newspaper(), QRectF(4, 16, 80, 80));
    const QPainterPath bulbArea = circle(QPointF(78, 26), 24);
    sheet = sheet.subtracted(bulbArea);
    sheet.addPath(glyphs::place(glyphs::bulb(), QRectF(60, 4, 36, 40)));
    return sheet;
}

QPainterPath discoverShape() {
    // A framed landscape (hill and sun) under a magnifier.
    QPainterPath picture =
        roundedRect(QRectF(4, 12, 70, 56), 8).subtracted(roundedRect(QRectF(12, 20, 54, 40), 3));
    picture.addPath(smoothClosed(knots("12,60* 12,48 26,36 40,46 50,40 66,50 66,60*"), 0.8));
    picture.addEllipse(QPointF(54, 30), 5, 5);
    picture = picture.subtracted(circle(QPointF(66.4, 62.4), 24));
    picture.addPath(glyphs::place(glyphs::magnifier(), QRectF(44, 40, 56, 56)));
    return picture;
}

QPainterPath playShape() {
    return glyphs::puzzlePiece();
}

void mythsArt(QPainter &painter, const QRectF &box) {
    const double u = box.width() / 100.0;
    const QTransform t = fitUnits(rexBody, QRectF(box.left() + 4 * u, box.top() + 12 * u, 104 * u, 92 * u));
    softShadow(painter, t.map(silhouette(creatures::tyrannosaurus())), QPointF(0, 2 * u), 3 * u,
               QColor(0, 0, 0, 120));
    paintFigure(painter, creatures::tyrannosaurus(), tints::green(), t);
    const QPointF centre(box.left() + 18 * u, box.top() + 14 * u);
    look::badge(painter, centre, 18 * u, pal::yellow, Qt::white);
    painter.fillPath(textAround(QStringLiteral("?"), font(Face::Bold, 30 * u), centre), pal::dark);
}

void finderArt(QPainter &painter, const QRectF &box) {
    const double u = box.width() / 100.0;
    auto at = [&](double x, double y) { return QPointF(box.left() + x * u, box.top() + y * u); };
    const QColor panels[] = {QColor(0xE9, 0xF6, 0xD8), QColor(0xCF, 0xEA, 0xB8), QColor(0xE9, 0xF6, 0xD8)};
    const double xs[] = {6, 34, 66, 94};
    const double tops[] = {44, 34, 44, 34};
    for (int i = 0; i < 3; ++i) {
        const QPainterPath panel = polygonPath({at(xs[i], tops[i]), at(xs[i + 1], tops[i + 1]),
                                                at(xs[i + 1], tops[i + 1] + 54), at(xs[i], tops[i] + 54)});
        if (i == 0) softShadow(painter, panel, QPointF(0, 2 * u), 3 * u, QColor(0, 0, 0, 110));
        painter.fillPath(panel, panels[i]);
        outline(painter, panel, QColor(0x5A, 0x7A, 0x4A), 1.6 * u);
    }
    // Sea, land and a dotted trail on the map.
    painter.save();
    painter.setClipPath(polygonPath(
        {at(6, 44), at(34, 34), at(66, 44), at(94, 34), at(94, 88), at(66, 98), at(34, 88), at(6, 98)}));
    painter.fillPath(circle(at(84, 86), 18 * u), withAlpha(pal::lightBlue, 0.9));
    painter.fillPath(circle(at(14, 58), 10 * u), withAlpha(pal::lightBlue, 0.9));
    QPainterPath trail;
    trail.moveTo(at(16, 86));
    trail.cubicTo(at(30, 70), at(44, 90), at(50, 66));
    QPen dots(pal::orange, 3 * u, Qt::DotLine, Qt::RoundCap);
    painter.setPen(dots);
    painter.drawPath(trail);
    painter.restore();
    const QPainterPath pin = glyphs::place(glyphs::pin(), QRectF(at(30, 2), at(70, 64)));
    look::glyph(painter, pin, pal::orange, shade(pal::orange, -0.55), 1.5 * u, true);
    painter.fillPath(circle(at(50, 24), 7 * u), Qt::white);
}

void newsArt(QPainter &painter, const QRectF &box) {
    const double u = box.width() / 100.0;
    auto at = [&](double x, double y) { return QPointF(box.left() + x * u, box.top() + y * u); };
    QTransform tilt;
    tilt.translate(at(44, 60).x(), at(44, 60).y());
    tilt.rotate(-8);
    const QPainterPath sheet = tilt.map(roundedRect(QRectF(-38 * u, -30 * u, 76 * u, 62 * u), 5 * u));
    softShadow(painter, sheet, QPointF(0, 2 * u), 3 * u, QColor(0, 0, 0, 120));
    painter.fillPath(sheet, QColor(0xFA, 0xF6, 0xEC));
    outline(painter, sheet, QColor(0x8A, 0x84, 0x78), 1.4 * u);
    painter.save();
    painter.setTransform(tilt, true);
    painter.fillPath(roundedRect(QRectF(-30 * u, -23 * u, 60 * u, 9 * u), 2 * u), pal::darkBlue);
    painter.fillPath(roundedRect(QRectF(-30 * u, -8 * u, 28 * u, 28 * u), 3 * u), pal::lightBlue);
    painter.fillPath(glyphs::place(glyphs::footprint(), QRectF(-28 * u, -6 * u, 24 * u, 24 * u)),
                     pal::darkBlue);
    for (int i = 0; i < 5; ++i)
        painter.fillPath(roundedRect(QRectF(2 * u, (-7 + i * 6) * u, 28 * u, 3 * u), 1.5 * u), pal::grey);
    painter.restore();
    const QPainterPath bulb = glyphs::place(glyphs::bulb(), QRectF(at(60, 2), at(98, 44)));
    glow(painter, circle(at(79, 18), 14 * u), 8 * u, withAlpha(pal::yellow, 0.8));
    look::glyph(painter, bulb, pal::yellow, shade(pal::yellow, -0.55), 1.3 * u, false);
}

} // namespace art::symbols
