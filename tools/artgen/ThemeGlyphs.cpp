#include "Glyphs.h"

#include "Curves.h"

#include <QTransform>
#include <cmath>

namespace art::glyphs {

namespace {

QPainterPath line(QPointF a, QPointF b, double width) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    return strokeShape(path, width);
}

QPainterPath merged(QPainterPath path) {
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

} // namespace

QPainterPath footprint() {
    // A three-toed theropod track: a heel pad and three tapering toes.
    QPainterPath track = blob("50,92 36,84 32,66 40,54 50,50 60,54 68,66 64,84");
    track.addPath(blob("40,56 26,40 18,22* 32,34 46,50"));
    track.addPath(blob("44,50 44,28 50,4* 56,28 56,50"));
    track.addPath(blob("54,50 68,34 82,22* 74,40 60,56"));
    return merged(track);
}

QPainterPath bone() {
    QPainterPath shape = roundedRect(QRectF(22, 42, 56, 16), 6);
    for (QPointF end : {QPointF(20, 40), QPointF(20, 60), QPointF(80, 40), QPointF(80, 60)})
        shape.addEllipse(end, 12, 12);
    QTransform t;
    t.translate(50, 50);
    t.rotate(-30);
    t.translate(-50, -50);
    return t.map(merged(shape));
}

QPainterPath ammonite() {
    QPainterPath shell = circle(QPointF(50, 50), 44);
    return shell.subtracted(strokeShape(spiral(QPointF(50, 50), 4, 38, 2.2), 5));
}

QPainterPath museum() {
    QPainterPath building = polygonPath({{50, 6}, {94, 30}, {6, 30}});
    building.addRect(QRectF(10, 30, 80, 8));
    for (int i = 0; i < 4; ++i)
        building.addRoundedRect(QRectF(16 + i * 20, 40, 10, 40), 3, 3);
    building.addRect(QRectF(8, 82, 84, 10));
    return merged(building).subtracted(circle(QPointF(50, 22), 5));
}

QPainterPath pickaxe() {
    // A crescent head with pointed ends on a slanted handle.
    QPainterPath shape = blob("4,40* 26,20 50,12 74,20 96,40* 72,30 50,26 28,30");
    shape = shape.united(line(QPointF(50, 22), QPointF(50, 96), 11));
    QTransform t;
    t.translate(50, 50);
    t.rotate(-28);
    t.translate(-50, -50);
    return t.map(shape);
}

QPainterPath brush() {
    QPainterPath shape = line(QPointF(20, 88), QPointF(56, 44), 10);
    shape.addPath(blob("52,44 50,30 62,12 76,8* 82,22 74,38 62,50"));
    return merged(shape);
}

QPainterPath camera() {
    QPainterPath body = roundedRect(QRectF(6, 28, 88, 60), 12);
    body.addRoundedRect(QRectF(32, 16, 36, 18), 6, 6);
    body = merged(body);
    body = body.subtracted(circle(QPointF(50, 58), 22));
    body.addEllipse(QPointF(50, 58), 13, 13);
    return body.subtracted(circle(QPointF(80, 40), 4));
}

QPainterPath clapperboard() {
    QPainterPath board = roundedRect(QRectF(8, 40, 84, 52), 6);
    QTransform t;
    t.translate(8, 38);
    t.rotate(-16);
    QPainterPath clap = t.map(roundedRect(QRectF(0, -16, 86, 16), 4));
    for (int i = 0; i < 4; ++i)
        clap = clap.subtracted(t.map(
            polygonPath({{8.0 + i * 20, -16}, {20.0 + i * 20, -16}, {12.0 + i * 20, 0}, {0.0 + i * 20, 0}})));
    board.addPath(clap);
    return board;
}

QPainterPath glasses3d() {
    QPainterPath frame = roundedRect(QRectF(4, 34, 92, 36), 12);
    frame = frame.subtracted(roundedRect(QRectF(12, 40, 32, 24), 8));
    frame = frame.subtracted(roundedRect(QRectF(56, 40, 32, 24), 8));
    return frame.subtracted(blob("44,70 50,60 56,70"));
}

QPainterPath tablet() {
    QPainterPath device =
        roundedRect(QRectF(14, 8, 72, 84), 10).subtracted(roundedRect(QRectF(20, 16, 60, 64), 4));
    device = device.subtracted(circle(QPointF(50, 86), 3));
    // A little dinosaur peeking out of the screen: the augmented picture.
    device.addPath(blob("30,70 40,54 54,46 66,38 72,30 78,34 74,44 64,52 60,64 64,76 36,76"));
    return device;
}

QPainterPath theatreMask() {
    QPainterPath mask = blob("12,14 50,8 88,14 86,50 72,80 50,92 28,80 14,50");
    mask = mask.subtracted(blob("26,38 34,30 44,36 36,42"));
    mask = mask.subtracted(blob("56,36 66,30 74,38 64,42"));
    QPainterPath smile;
    smile.moveTo(30, 58);
    smile.quadTo(50, 80, 70, 58);
    return mask.subtracted(strokeShape(smile, 7));
}

QPainterPath star() {
    return smoothClosed(knots("50,4* 62,36* 96,38* 70,58* 78,92* 50,72* 22,92* 30,58* 4,38* 38,36*"), 0.2);
}

QPainterPath globe() {
    QPainterPath ball = circle(QPointF(50, 50), 44);
    QPainterPath grid;
    grid.addEllipse(QPointF(50, 50), 18, 40);
    grid.moveTo(10, 50);
    grid.lineTo(90, 50);
    grid.moveTo(50, 8);
    grid.lineTo(50, 92);
    grid.moveTo(16, 30);
    grid.quadTo(50, 38, 84, 30);
    grid.moveTo(16, 70);
    grid.quadTo(50, 62, 84, 70);
    return ball.subtracted(strokeShape(grid, 5));
}

QPainterPath houses() {
    QPainterPath town = polygonPath({{6, 52}, {30, 30}, {54, 52}, {54, 92}, {6, 92}});
    town.addPath(polygonPath({{46, 40}, {70, 16}, {94, 40}, {94, 92}, {46, 92}}));
    town = merged(town);
    for (QRectF window : {QRectF(20, 60, 12, 12), QRectF(62, 50, 14, 14), QRectF(62, 72, 14, 20)})
        town = town.subtracted(roundedRect(window, 2));
    return town;
}

QPainterPath person() {
    QPainterPath figure = circle(QPointF(50, 28), 20);
    figure.addPath(blob("14,94* 18,70 34,56 50,54 66,56 82,70 86,94*"));
    return merged(figure);
}

QPainterPath floorPlan() {
    QPainterPath plan =
        roundedRect(QRectF(8, 8, 84, 84), 8).subtracted(roundedRect(QRectF(18, 18, 64, 64), 3));
    plan = plan.united(line(QPointF(50, 18), QPointF(50, 56), 8));
    return plan.united(line(QPointF(18, 56), QPointF(66, 56), 8));
}

QPainterPath feather() {
    QPainterPath vane = blob("18,92* 30,60 44,34 64,14 86,6 84,30 70,52 48,72");
    return vane.subtracted(strokeShape(curve("20,90 44,60 66,34 84,10"), 4));
}

QPainterPath bulb() {
    QPainterPath glass = blob("50,6 76,16 86,38 76,58 66,68 34,68 24,58 14,38 24,16");
    glass.addRoundedRect(QRectF(34, 70, 32, 10), 4, 4);
    glass.addRoundedRect(QRectF(36, 82, 28, 10), 5, 5);
    return glass;
}

QPainterPath newspaper() {
    QPainterPath sheet = roundedRect(QRectF(6, 14, 88, 74), 8);
    sheet = sheet.subtracted(roundedRect(QRectF(14, 22, 72, 16), 3));
    for (int i = 0; i < 3; ++i)
        sheet = sheet.subtracted(roundedRect(QRectF(14, 46 + i * 12, 34, 6), 3));
    return sheet.subtracted(roundedRect(QRectF(54, 46, 32, 30), 4));
}

QPainterPath egg() {
    return blob("50,4 72,20 84,52 74,84 50,96 26,84 16,52 28,20");
}

QPainterPath brain() {
    QPainterPath lobes = blob("14,56 12,36 26,18 48,12 70,14 86,28 90,50 82,70 60,78 36,76 20,70");
    QPainterPath folds;
    folds.moveTo(50, 14);
    folds.cubicTo(40, 30, 60, 40, 50, 56);
    folds.moveTo(24, 40);
    folds.quadTo(36, 46, 32, 60);
    folds.moveTo(74, 34);
    folds.quadTo(64, 46, 72, 62);
    lobes = lobes.subtracted(strokeShape(folds, 5));
    lobes.addRoundedRect(QRectF(52, 72, 14, 22), 6, 6);
    return lobes;
}

} // namespace art::glyphs
