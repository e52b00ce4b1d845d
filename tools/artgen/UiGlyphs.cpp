#include "Glyphs.h"

#include "Curves.h"
#include "Fonts.h"

#include <QTransform>
#include <cmath>

namespace art::glyphs {

QPainterPath place(const QPainterPath &glyph, const QRectF &box) {
    const double scale = std::min(box.width(), box.height()) / 100.0;
    QTransform t;
    t.translate(box.center().x() - 50 * scale, box.center().y() - 50 * scale);
    t.scale(scale, scale);
    return t.map(glyph);
}

QPainterPath mirrored(const QPainterPath &glyph) {
    QTransform t;
    t.translate(100, 0);
    t.scale(-1, 1);
    return t.map(glyph);
}

QPainterPath gear() {
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(50, 50);
        t.rotate(i * 45);
        teeth.addPath(t.map(roundedRect(QRectF(-9, -46, 18, 22), 4)));
    }
    teeth.addEllipse(QPointF(50, 50), 32, 32);
    teeth.setFillRule(Qt::WindingFill);
    return teeth.simplified().subtracted(circle(QPointF(50, 50), 13));
}

QPainterPath eye() {
    QPainterPath lid;
    lid.moveTo(4, 50);
    lid.cubicTo(26, 16, 74, 16, 96, 50);
    lid.cubicTo(74, 84, 26, 84, 4, 50);
    QPainterPath ring = lid.subtracted(circle(QPointF(50, 50), 22));
    ring.addEllipse(QPointF(50, 50), 13, 13);
    return ring;
}

QPainterPath listLines() {
    QPainterPath path;
    for (int i = 0; i < 3; ++i) {
        const double y = 22 + i * 28;
        path.addEllipse(QPointF(14, y), 8, 8);
        path.addRoundedRect(QRectF(30, y - 7, 64, 14), 7, 7);
    }
    return path;
}

QPainterPath replay() {
    const QRectF ring(18, 18, 64, 64);
    const double start = 120;
    const double sweep = 280;
    QPainterPath arc;
    arc.arcMoveTo(ring, start);
    arc.arcTo(ring, start, sweep);
    QPainterPath shape = strokeShape(arc, 14);
    // The head at the arc's end, pointing along the direction of travel (counter-clockwise on screen).
    const double a = (start + sweep) * M_PI / 180.0;
    const QPointF end(50 + 32 * std::cos(a), 50 - 32 * std::sin(a));
    const QPointF along(-std::sin(a), -std::cos(a));
    const QPointF across(std::cos(a), -std::sin(a));
    shape.addPath(
        polygonPath({end + along * 16, end - along * 4 + across * 15, end - along * 4 - across * 15}));
    shape.setFillRule(Qt::WindingFill);
    return shape.simplified();
}

QPainterPath arrow() {
    return smoothClosed(knots("8,40* 52,40* 52,18* 94,50* 52,82* 52,60* 8,60*"))
        .united(roundedRect(QRectF(6, 40, 20, 20), 6));
}

QPainterPath cross() {
    QPainterPath a;
    a.moveTo(20, 20);
    a.lineTo(80, 80);
    a.moveTo(80, 20);
    a.lineTo(20, 80);
    return strokeShape(a, 20).simplified();
}

QPainterPath puzzlePiece() {
    QPainterPath body = roundedRect(QRectF(14, 26, 60, 60), 8);
    body = body.united(circle(QPointF(44, 20), 12));
    body = body.united(circle(QPointF(80, 56), 12));
    body = body.subtracted(circle(QPointF(14, 56), 11));
    return body;
}

QPainterPath speaker() {
    return smoothClosed(knots("8,36* 30,36* 56,12* 60,16 60,84 56,88* 30,64* 8,64*"), 0.4);
}

QPainterPath soundWaves() {
    QPainterPath waves;
    for (int i = 0; i < 2; ++i) {
        QPainterPath arc;
        const double r = 16 + i * 16;
        arc.arcMoveTo(QRectF(60 - r, 50 - r, 2 * r, 2 * r), -50);
        arc.arcTo(QRectF(60 - r, 50 - r, 2 * r, 2 * r), -50, 100);
        waves.addPath(strokeShape(arc, 9));
    }
    return waves;
}

QPainterPath funnel() {
    return smoothClosed(knots("6,12* 94,12* 60,52* 60,84* 40,94* 40,52*"), 0.2);
}

QPainterPath chevron() {
    QPainterPath v;
    v.moveTo(14, 30);
    v.lineTo(50, 70);
    v.lineTo(86, 30);
    return strokeShape(v, 18);
}

QPainterPath magnifier() {
    QPainterPath lens = circle(QPointF(40, 40), 32).subtracted(circle(QPointF(40, 40), 21));
    QPainterPath handle;
    handle.moveTo(62, 62);
    handle.lineTo(88, 88);
    lens.addPath(strokeShape(handle, 16));
    lens.setFillRule(Qt::WindingFill);
    return lens.simplified();
}

QPainterPath pin() {
    const QPainterPath drop =
        smoothClosed(knots("50,96* 26,62 16,38 22,18 38,6 50,4 62,6 78,18 84,38 74,62"));
    return drop.subtracted(circle(QPointF(50, 36), 14));
}

QPainterPath warning() {
    QPainterPath triangle = smoothClosed(knots("50,6 96,90 4,90"), 0.15);
    QPainterPath mark = roundedRect(QRectF(43, 32, 14, 34), 7);
    mark.addEllipse(QPointF(50, 77), 7.5, 7.5);
    return triangle.subtracted(mark);
}

QPainterPath infoMark() {
    QPainterPath mark = roundedRect(QRectF(41, 40, 18, 48), 8);
    mark.addEllipse(QPointF(50, 22), 10, 10);
    return mark;
}

} // namespace art::glyphs
