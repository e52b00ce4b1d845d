// The puzzle countdown's big numerals.
#include "Kinds.h"

#include "Curves.h"
#include "Fonts.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>
#include <cmath>

namespace art::kinds {

namespace {

QImage numeral(const QString &digit, const QColor &colour) {
    Canvas c(963, 915);
    QPainter &p = c.p;
    const QPointF centre(481.5, 470);
    // A soft burst behind the digit so it reads over any part of the board.
    QPainterPath burst = starPath(centre, 440, 330, 12, -90);
    QRadialGradient light(centre, 440);
    light.setColorAt(0, withAlpha(shade(colour, 0.5), 0.8));
    light.setColorAt(1, withAlpha(colour, 0));
    p.fillPath(burst, light);
    // Quicksand's strokes are thin: fatten the digit so it reads as a solid block.
    const QPainterPath thin = textAround(digit, font(Face::Bold, 720), centre);
    const QPainterPath text = thin.united(strokeShape(thin, 70));
    softShadow(p, text, QPointF(0, 22), 26, QColor(0, 0, 0, 170));
    outline(p, text, Qt::white, 70);
    outline(p, text, pal::darkBlue, 40);
    fillVertical(p, text, shade(colour, 0.3), shade(colour, -0.15));
    gloss(p, text, 0.3);
    return c.take();
}

} // namespace

void numerals(Output &out) {
    out.png("imgs/num3OK.png", numeral(QStringLiteral("3"), pal::orange), QStringLiteral("countdown 3"));
    out.png("imgs/num2OK.png", numeral(QStringLiteral("2"), pal::yellow), QStringLiteral("countdown 2"));
    out.png("imgs/num1OK.png", numeral(QStringLiteral("1"), pal::lightBlue), QStringLiteral("countdown 1"));
}

} // namespace art::kinds
