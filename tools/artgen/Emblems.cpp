// The app's logos and the best-score marker.
#include "Kinds.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art::kinds {

namespace {

const QString appName = QStringLiteral("Dinos");

// Lettering with a white rim, a dark blue edge and a yellow-to-orange fill.
void lettering(QPainter &p, const QPainterPath &text, double size) {
    softShadow(p, text, QPointF(0, size * 0.04), size * 0.05, QColor(0, 0, 0, 160));
    outline(p, text, Qt::white, size * 0.16);
    outline(p, text, pal::darkBlue, size * 0.09);
    fillVertical(p, text, QColor(0xFF, 0xD2, 0x3C), pal::orange);
    gloss(p, text, 0.3);
}

QImage fullLogo() {
    Canvas c(563, 159);
    QPainter &p = c.p;
    // A long-necked dinosaur peeks out from behind the end of the name, cut off where the letters hide it.
    const QTransform t = fitUnits(QRectF(100, -150, 96, 110), QRectF(350, 0, 160, 160), false);
    p.save();
    p.setClipRect(QRectF(0, 0, 563, 108));
    paintFigure(p, creatures::brachiosaurus(), tints::green(), t);
    p.restore();
    const QPainterPath text = textAround(appName, font(Face::Display, 138), QPointF(250, 88));
    lettering(p, text, 138);
    return c.take();
}

QImage studioLogo() {
    Canvas c(150, 86);
    QPainter &p = c.p;
    look::badge(p, QPointF(40, 43), 36, QColor(0xC8, 0x8A, 0x3E), Qt::white);
    look::glyph(p, glyphs::place(glyphs::footprint(), QRectF(18, 19, 44, 48)), QColor(0x5A, 0x34, 0x18));
    drawLabel(p, QRectF(82, 14, 66, 30), {QStringLiteral("Huella"), Face::Bold, 24, Qt::white});
    drawLabel(p, QRectF(82, 42, 66, 30), {QStringLiteral("Fósil"), Face::Bold, 24, pal::yellow});
    return c.take();
}

QImage shortLogo() {
    Canvas c(78, 44, pal::bar);
    QPainter &p = c.p;
    const QPainterPath text = textAround(appName, font(Face::Display, 30), QPointF(39, 23));
    outline(p, text, pal::darkBlue, 4);
    fillVertical(p, text, QColor(0xFF, 0xD2, 0x3C), pal::orange);
    return c.take();
}

QImage bestMarker() {
    Canvas c(379, 280);
    QPainter &p = c.p;
    const QPointF centre(190, 128);
    // Ribbon tails behind a scalloped rosette, a trophy cup in the middle.
    for (int side : {-1, 1}) {
        const QPainterPath tail =
            polygonPath({centre + QPointF(side * 30, 40), centre + QPointF(side * 78, 142),
                         centre + QPointF(side * 52, 128), centre + QPointF(side * 40, 150),
                         centre + QPointF(side * 2, 50)});
        softShadow(p, tail, QPointF(0, 4), 5, QColor(0, 0, 0, 140));
        fillLit(p, tail, side < 0 ? pal::lightBlue : QColor(0x3E, 0x9B, 0xD6));
        outline(p, tail, pal::darkBlue, 3);
    }
    QPainterPath rosette;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * M_PI / 16;
        rosette.addEllipse(centre + QPointF(std::cos(a), std::sin(a)) * 92, 26, 26);
    }
    rosette.addEllipse(centre, 96, 96);
    rosette.setFillRule(Qt::WindingFill);
    rosette = rosette.simplified();
    softShadow(p, rosette, QPointF(0, 6), 8, QColor(0, 0, 0, 160));
    outline(p, rosette, pal::darkBlue, 6);
    fillLit(p, rosette, pal::yellow, 0.2);
    const QPainterPath inner = circle(centre, 78);
    fillVertical(p, inner, pal::orange, shade(pal::orange, -0.2));
    outline(p, inner, Qt::white, 5);
    QPainterPath cup =
        blob("-34,-40* 34,-40* 30,-8 14,8 6,14 6,26 22,30* 22,40* -22,40* -22,30* -6,26 -6,14 -14,8 -30,-8");
    cup.addPath(strokeShape(curve("-32,-30 -48,-26 -44,-6 -24,2"), 8));
    cup.addPath(strokeShape(curve("32,-30 48,-26 44,-6 24,2"), 8));
    cup.setFillRule(Qt::WindingFill);
    cup = cup.simplified().translated(centre);
    outline(p, cup, pal::darkBlue, 6);
    fillLit(p, cup, QColor(0xFF, 0xE0, 0x6A), 0.25);
    p.fillPath(starPath(centre + QPointF(0, -16), 13, 5.5, 5), pal::orange);
    // Sparkles around it.
    for (const QPointF &s : {QPointF(40, 40), QPointF(338, 56), QPointF(330, 210), QPointF(54, 200)}) {
        const QPainterPath sparkle = starPath(s, 20, 5, 4, 0);
        outline(p, sparkle, pal::darkBlue, 3);
        p.fillPath(sparkle, Qt::white);
    }
    return c.take();
}

} // namespace

void emblems(Output &out) {
    out.png("imgs/logo1Entero.png", fullLogo(), QStringLiteral("app logo on the intro"));
    out.png("imgs/logoQV.png", studioLogo(), QStringLiteral("studio logo on the language panel"));
    out.jpeg("imgs/logoSiglas.jpg", shortLogo(), QStringLiteral("short logo at the top of the left bar"));
    out.png("imgs/best.png", bestMarker(), QStringLiteral("best score marker"));
}

} // namespace art::kinds
