// Pictures made of names: museum name plates, and the credits picture.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>

namespace art::content {

// The museum's name alone, in one neutral face and colour: a caption, never the institution's logo.
QImage namePlate(const QString &name, QSize size) {
    Canvas c(size.width(), size.height());
    drawLabel(c.p, QRectF(8, 6, size.width() - 16, size.height() - 12), {name, Face::Medium, 40, Qt::white});
    return c.take();
}

QImage creditsPicture(QSize size) {
    Canvas c(size.width(), size.height());
    QPainter &p = c.p;
    const double u = size.height() / 400.0;
    const double ground = size.height() * 0.86;
    auto at = [&](double x) { return QPointF(size.width() * x, ground); };
    // A team photo: the tallest at the back, a songbird riding on the long-neck.
    drawFigure(p, creatures::brachiosaurus(), tints::orange(), {at(0.5), 300 * u});
    drawFigure(p, creatures::bird(), tints::red(),
               {at(0.5) + QPointF(40 * u, -172 * u), 34 * u, false, false});
    drawFigure(p, creatures::stegosaurus(), tints::blue(), {at(0.22), 150 * u});
    drawFigure(p, creatures::triceratops(), tints::yellow(), {at(0.8), 140 * u, true});
    drawFigure(p, creatures::raptor(true), tints::teal(), {at(0.36), 110 * u});
    const double tool = 56 * u;
    const QPainterPath tools[] = {
        glyphs::place(glyphs::brush(), QRectF(at(0.6) + QPointF(-tool, -tool * 0.8), QSizeF(tool, tool))),
        glyphs::place(glyphs::magnifier(), QRectF(at(0.66) + QPointF(0, -tool * 0.8), QSizeF(tool, tool))),
        glyphs::place(glyphs::pickaxe(), QRectF(at(0.08) + QPointF(0, -tool * 0.8), QSizeF(tool, tool)))};
    const QColor colours[] = {pal::lightBlue, pal::yellow, pal::lightGrey};
    for (int i = 0; i < 3; ++i)
        look::glyph(p, tools[i], colours[i], pal::dark, 2 * u, true);
    return c.take();
}

} // namespace art::content
