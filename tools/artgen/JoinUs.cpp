// The join-us picture of the sponsors and collaborators panels, one per language.
#include "Kinds.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Translations.h"

#include <QPainter>

namespace art::kinds {

namespace {

QImage joinUsPicture(const QString &text) {
    Canvas c(300, 200);
    QPainter &p = c.p;
    // A speech bubble with the invitation, said by a friendly T. rex.
    QPainterPath bubble = roundedRect(QRectF(106, 14, 186, 104), 30);
    bubble = bubble.united(polygonPath({{132, 104}, {162, 104}, {118, 140}}));
    softShadow(p, bubble, QPointF(0, 4), 5, QColor(0, 0, 0, 150));
    outline(p, bubble, pal::darkBlue, 6);
    fillLit(p, bubble, pal::yellow, 0.15);
    drawLabel(p, QRectF(118, 24, 164, 84), {text, Face::Bold, 44, pal::dark});
    drawFigure(p, creatures::tyrannosaurus(), tints::green(), {QPointF(84, 194), 92});
    return c.take();
}

} // namespace

void joinUs(Output &out) {
    for (const words::Language &language : words::languages())
        out.png(QStringLiteral("imgs/unete_%1.png").arg(language.code),
                joinUsPicture(words::joinUs(language.code)),
                QStringLiteral("join-us picture (%1)").arg(language.code));
}

} // namespace art::kinds
