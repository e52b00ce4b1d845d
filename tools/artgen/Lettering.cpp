// Pictures made of names: museum name plates, the source cards of the settings, and the credits picture.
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

namespace {

const QColor addressBlue(0x8C, 0xC8, 0xEE);

} // namespace

// The museum's name alone, in one neutral face and colour: a caption, never the institution's logo.
QImage namePlate(const QString &name, QSize size) {
    Canvas c(size.width(), size.height());
    drawLabel(c.p, QRectF(8, 6, size.width() - 16, size.height() - 12), {name, Face::Medium, 40, Qt::white});
    return c.take();
}

// A source of the app: its name, an optional second line and its web address, in plain lettering.
QImage sourceCard(const SourceCard &card, QSize size) {
    Canvas c(size.width(), size.height());
    QPainter &p = c.p;
    const double w = size.width(), h = size.height();
    const double nameBottom = card.line.isEmpty() ? 0.7 : 0.58;
    drawLabel(p, QRectF(w * 0.06, h * 0.08, w * 0.88, h * (nameBottom - 0.08)),
              {card.name, Face::Bold, 64, Qt::white});
    if (!card.line.isEmpty())
        drawLabel(p, QRectF(w * 0.08, h * 0.6, w * 0.84, h * 0.14),
                  {card.line, Face::Medium, 36, pal::lightGrey});
    p.fillRect(QRectF(w * 0.3, h * 0.77, w * 0.4, std::max(1.0, h * 0.006)), withAlpha(Qt::white, 0.35));
    drawLabel(p, QRectF(w * 0.06, h * 0.8, w * 0.88, h * 0.13),
              {card.address, Face::Medium, 30, addressBlue});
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
