#include "Stage.h"

#include "Curves.h"
#include "Paint.h"
#include "Palette.h"
#include "People.h"

namespace art::stage {

namespace {

Tint stone() {
    return {QColor(0xB8, 0xB0, 0xA0), QColor(0xD8, 0xD2, 0xC4), QColor(0x8A, 0x82, 0x74), pal::bone};
}

void mountedSkeleton(Stage &s, const Actor &a, const QTransform &t) {
    const double height = s.h(a.height);
    const QPointF feet = s.at(a.x, a.ground);
    const double width = a.figure.width / a.figure.height * height;
    // A low plinth and two steel rods holding the bones up.
    const QRectF plinth(feet.x() - width * 0.5, feet.y() - height * 0.02, width, height * 0.09);
    softShadow(s.p, roundedRect(plinth, height * 0.02), QPointF(0, height * 0.02), height * 0.03,
               QColor(0, 0, 0, 120));
    fillVertical(s.p, roundedRect(plinth, height * 0.02), QColor(0x5A, 0x5E, 0x62), QColor(0x32, 0x34, 0x38));
    const QPainterPath bones = t.map(skeleton(a.figure));
    const QRectF b = bones.boundingRect();
    for (double f : {0.35, 0.65}) {
        QPainterPath rod;
        rod.moveTo(b.left() + b.width() * f, plinth.top());
        rod.lineTo(b.left() + b.width() * f, b.top() + b.height() * 0.4);
        outline(s.p, rod, QColor(0x2A, 0x2C, 0x30), std::max(1.5, height * 0.012));
    }
    softShadow(s.p, bones, QPointF(0, height * 0.01), height * 0.015, QColor(0, 0, 0, 110));
    outline(s.p, bones, QColor(0x6A, 0x58, 0x40), std::max(1.5, height * 0.012));
    fillLit(s.p, bones, QColor(0xE8, 0xDA, 0xBA));
}

} // namespace

void place(Stage &s, const Actor &a) {
    const double height = s.h(a.height);
    const QPointF feet = s.at(a.x, a.ground);
    const double scale = height / a.figure.height;
    QTransform t;
    t.translate(feet.x(), feet.y());
    t.scale(a.faceLeft ? -scale : scale, scale);
    t.translate(-a.figure.width / 2, 0);
    switch (a.look) {
    case Look::Alive:
        drawFigure(s.p, a.figure, a.tint, {feet, height, a.faceLeft, a.grounded});
        break;
    case Look::Skeleton:
        mountedSkeleton(s, a, t);
        break;
    case Look::Statue: {
        const Tint tint = a.tint.base.isValid() ? a.tint : stone();
        const QRectF plinth(feet.x() - height * 0.4, feet.y() - height * 0.02, height * 0.8, height * 0.08);
        fillVertical(s.p, roundedRect(plinth, height * 0.02), QColor(0x9A, 0x94, 0x88),
                     QColor(0x6A, 0x64, 0x5A));
        drawFigure(s.p, a.figure, tint, {feet, height, a.faceLeft, false});
        break;
    }
    case Look::Shadow:
        s.p.fillPath(t.map(silhouette(a.figure)), a.tint.base);
        break;
    }
}

void closeUp(Stage &s, const Figure &figure, const Tint &tint, const QRectF &unitsPart, const QRectF &box,
             bool faceLeft) {
    const QRectF target(s.at(box.left(), box.top()), QSizeF(s.w(box.width()), s.h(box.height())));
    paintFigure(s.p, figure, tint, fitUnits(unitsPart, target, faceLeft));
}

void visitors(Stage &s, int count, double ground, double height, double from, double to) {
    const Tint colours[] = {
        people::kid(),
        {pal::darkBlue, QColor(0xF0, 0xC0, 0x98), QColor(0x3A, 0x2A, 0x1E), QColor(0x3A, 0x3E, 0x44)},
        {QColor(0x6C, 0xB8, 0x3C), QColor(0xC8, 0x8E, 0x66), QColor(0x1E, 0x1A, 0x18), pal::grey},
        {pal::yellow, QColor(0x8E, 0x5E, 0x42), QColor(0x12, 0x10, 0x10), pal::darkBlue}};
    for (int i = 0; i < count; ++i) {
        const double x =
            from + (to - from) * (count == 1 ? 0.5 : double(i) / (count - 1)) + s.rng.range(-0.02, 0.02);
        const bool small = s.rng.chance(0.55);
        const people::Pose pose = s.rng.chance(0.3) ? people::Pose::Pointing : people::Pose::Standing;
        const Figure f = small ? people::child(pose) : people::scientist(people::Pose::Standing);
        drawFigure(s.p, f, colours[i % 4],
                   {s.at(x, ground), s.h(height) * (small ? 0.7 : 1.0), s.rng.chance(0.5)});
    }
}

} // namespace art::stage

namespace art::stage {

QPointF unitsToPicture(const Stage &s, const Actor &a, QPointF units) {
    const double scale = s.h(a.height) / a.figure.height;
    const QPointF feet = s.at(a.x, a.ground);
    const double dx = (units.x() - a.figure.width / 2) * scale;
    return feet + QPointF(a.faceLeft ? -dx : dx, units.y() * scale);
}

} // namespace art::stage
