#include "People.h"

#include "Curves.h"
#include "Palette.h"

namespace art::people {

namespace {

Piece rounded(double x, double y, double w, double h, double r, Tone tone) {
    return {roundedRect(QRectF(x, y, w, h), r), tone};
}

// An arm from the shoulder to the hand, as a sleeve stroke and a round hand.
void arm(Layer &layer, QPointF shoulder, QPointF elbow, QPointF hand, double thickness) {
    QPainterPath sleeve;
    sleeve.moveTo(shoulder);
    sleeve.quadTo(elbow, hand);
    layer.push_back({strokeShape(sleeve, thickness), Tone::Base});
    layer.push_back({circle(hand, thickness * 0.55), Tone::Belly});
}

Figure person(Pose pose, double headRadius, bool hat) {
    Figure f;
    f.width = 100;
    f.height = 100;
    const bool kneel = pose == Pose::Kneeling;
    const double hip = kneel ? -30 : -46;
    Layer legs;
    if (kneel) {
        legs.push_back({strokeShape(curve("44,-30 40,-14 26,-6"), 12), Tone::Horn});
        legs.push_back({strokeShape(curve("56,-30 70,-22 66,-6"), 12), Tone::Horn});
        legs.push_back(rounded(14, -12, 16, 12, 5, Tone::Dark));
        legs.push_back(rounded(60, -12, 20, 12, 5, Tone::Dark));
    } else {
        legs.push_back(rounded(37, hip, 12, -hip - 8, 5, Tone::Horn));
        legs.push_back(rounded(51, hip, 12, -hip - 8, 5, Tone::Horn));
        legs.push_back(rounded(34, -12, 17, 12, 5, Tone::Dark));
        legs.push_back(rounded(50, -12, 19, 12, 5, Tone::Dark));
    }
    f.layers.push_back(legs);
    const double top = hip - 34;
    Layer body{rounded(33, top, 34, 40, 12, Tone::Base)};
    const QPointF shoulderL(37, top + 8);
    const QPointF shoulderR(63, top + 8);
    switch (pose) {
    case Pose::Standing:
        arm(body, shoulderL, QPointF(30, top + 24), QPointF(32, top + 38), 9);
        arm(body, shoulderR, QPointF(70, top + 24), QPointF(68, top + 38), 9);
        break;
    case Pose::Pointing:
        arm(body, shoulderL, QPointF(30, top + 24), QPointF(32, top + 38), 9);
        arm(body, shoulderR, QPointF(80, top + 4), QPointF(94, top - 6), 9);
        break;
    case Pose::Waving:
        arm(body, shoulderL, QPointF(30, top + 24), QPointF(32, top + 38), 9);
        arm(body, shoulderR, QPointF(78, top - 4), QPointF(76, top - 22), 9);
        break;
    case Pose::Kneeling:
        arm(body, shoulderL, QPointF(44, top + 30), QPointF(70, top + 36), 9);
        arm(body, shoulderR, QPointF(78, top + 20), QPointF(86, top + 34), 9);
        break;
    }
    f.layers.push_back(body);
    const QPointF head(50, top - headRadius + 2);
    Layer face{{circle(head, headRadius), Tone::Belly}};
    if (hat) {
        face.push_back({ellipse(head + QPointF(0, -headRadius * 0.45), headRadius * 1.55, headRadius * 0.32),
                        Tone::Accent});
        face.push_back({blob(QStringLiteral("%1,%2 %3,%4 %5,%6 %7,%8")
                                 .arg(head.x() - headRadius * 0.85)
                                 .arg(head.y() - headRadius * 0.45)
                                 .arg(head.x() - headRadius * 0.7)
                                 .arg(head.y() - headRadius * 1.25)
                                 .arg(head.x() + headRadius * 0.7)
                                 .arg(head.y() - headRadius * 1.25)
                                 .arg(head.x() + headRadius * 0.85)
                                 .arg(head.y() - headRadius * 0.45)
                                 .toLatin1()
                                 .data()),
                        Tone::Accent});
    } else {
        face.push_back({blob(QStringLiteral("%1,%2 %3,%4 %5,%6 %7,%8 %9,%10")
                                 .arg(head.x() - headRadius * 1.02)
                                 .arg(head.y() + headRadius * 0.1)
                                 .arg(head.x() - headRadius * 0.8)
                                 .arg(head.y() - headRadius * 0.9)
                                 .arg(head.x() + headRadius * 0.3)
                                 .arg(head.y() - headRadius * 1.1)
                                 .arg(head.x() + headRadius * 1.0)
                                 .arg(head.y() - headRadius * 0.4)
                                 .arg(head.x() + headRadius * 0.1)
                                 .arg(head.y() - headRadius * 0.5)
                                 .toLatin1()
                                 .data()),
                        Tone::Accent});
    }
    f.layers.push_back(face);
    f.eyes = {head + QPointF(headRadius * 0.42, -headRadius * 0.05)};
    f.eyeRadius = headRadius * 0.2;
    QPainterPath smile;
    smile.moveTo(head + QPointF(headRadius * 0.2, headRadius * 0.45));
    smile.quadTo(head + QPointF(headRadius * 0.55, headRadius * 0.62),
                 head + QPointF(headRadius * 0.8, headRadius * 0.36));
    f.creases = {smile};
    f.edge = 1.4;
    return f;
}

} // namespace

Figure scientist(Pose pose) {
    return person(pose, 12, true);
}

Figure child(Pose pose) {
    return person(pose, 15, false);
}

Tint explorer() {
    return {QColor(0xC9, 0xA4, 0x6C), QColor(0xF2, 0xC2, 0x9A), QColor(0xE8, 0xD6, 0xA8),
            QColor(0x5C, 0x6E, 0x4C)};
}

Tint kid() {
    return {pal::orange, QColor(0xE8, 0xB0, 0x88), QColor(0x5A, 0x3A, 0x22), pal::darkBlue};
}

} // namespace art::people
