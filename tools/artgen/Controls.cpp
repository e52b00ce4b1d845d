// Small controls and marks: sound switches, piece chips, slider knob, filter button, stars, bulbs.
#include "Kinds.h"

#include "Curves.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>

namespace art::kinds {

namespace {

QImage soundButton(bool soundOn, bool selected) {
    Canvas c(209, 209);
    QPainter &p = c.p;
    const QRectF box(12, 10, 185, 185);
    if (selected)
        look::tile(p, box, 48, pal::yellow, Qt::white, true);
    else
        look::tile(p, box, 48, pal::fill, pal::grey, true);
    const QColor ink = selected ? pal::dark : pal::lightGrey;
    const QRectF glyphBox = box.adjusted(34, 34, -34, -34);
    QPainterPath shape = glyphs::place(glyphs::speaker(), glyphBox.translated(-glyphBox.width() * 0.12, 0));
    if (soundOn) {
        shape.addPath(glyphs::place(glyphs::soundWaves(), glyphBox.translated(glyphBox.width() * 0.08, 0)));
    } else {
        const double s = glyphBox.width() * 0.36;
        shape.addPath(glyphs::place(
            glyphs::cross(), QRectF(glyphBox.right() - s * 1.05, glyphBox.center().y() - s / 2, s, s)));
    }
    look::glyph(p, shape, ink);
    return c.take();
}

QImage pieceChip(const QColor &colour) {
    Canvas c(58, 76);
    QPainter &p = c.p;
    QPainterPath piece = roundedRect(QRectF(6, 20, 46, 50), 7);
    piece = piece.united(circle(QPointF(29, 16), 10));
    piece = piece.subtracted(circle(QPointF(6, 45), 8)).united(circle(QPointF(52, 45), 8));
    look::glyph(p, piece, colour, shade(colour, -0.6), 1.5, true);
    gloss(p, piece, 0.3);
    return c.take();
}

QImage sliderKnob() {
    Canvas c(94, 71);
    QPainter &p = c.p;
    const QRectF box(6, 8, 82, 55);
    look::tile(p, box, 27, pal::yellow, Qt::white, true);
    const double g = 24;
    const QPainterPath right =
        glyphs::place(glyphs::arrow(), QRectF(box.center().x() + 4, box.center().y() - g / 2, g, g));
    const QPainterPath left = glyphs::place(glyphs::mirrored(glyphs::arrow()),
                                            QRectF(box.center().x() - 4 - g, box.center().y() - g / 2, g, g));
    look::glyph(p, right.united(left), pal::dark);
    return c.take();
}

QImage roundGlyphButton(int size, const QPainterPath &glyph, const QColor &base, const QColor &ink) {
    Canvas c(size, size);
    QPainter &p = c.p;
    const double r = size / 2.0 - size * 0.06;
    const QPointF centre(size / 2.0, size / 2.0 - size * 0.01);
    look::badge(p, centre, r, base, Qt::white);
    const double g = r * 0.56;
    look::glyph(p, glyphs::place(glyph, QRectF(centre.x() - g, centre.y() - g * 0.9, 2 * g, 2 * g)), ink);
    return c.take();
}

QImage dropArrow() {
    Canvas c(41, 19);
    QPainter &p = c.p;
    const QPainterPath triangle = smoothClosed(knots("5,3 36,3 20.5,16"), 0.25);
    p.fillPath(triangle, pal::yellow);
    return c.take();
}

QImage starMark(int w, int h, const QColor &background, bool edged) {
    Canvas c(w, h, background);
    QPainter &p = c.p;
    const double s = std::min(w, h) * 0.94;
    const QPainterPath star = glyphs::place(glyphs::star(), QRectF((w - s) / 2, (h - s) / 2, s, s));
    look::glyph(p, star, pal::yellow, edged ? Qt::white : shade(pal::yellow, -0.4), edged ? 1.6 : 1.0, edged);
    gloss(p, star, 0.35);
    return c.take();
}

QImage bulbMark() {
    Canvas c(29, 40);
    QPainter &p = c.p;
    const QPainterPath bulb = glyphs::place(glyphs::bulb(), QRectF(-5.5, 1, 40, 38));
    look::glyph(p, bulb, pal::yellow, shade(pal::yellow, -0.55), 0.8);
    return c.take();
}

} // namespace

void controls(Output &out) {
    out.png("imgs/sonidoOnOff.png", soundButton(true, false), QStringLiteral("sound on button"));
    out.png("imgs/sonidoOnOn.png", soundButton(true, true), QStringLiteral("sound on button, selected"));
    out.png("imgs/sonidoOffOff.png", soundButton(false, false), QStringLiteral("sound off button"));
    out.png("imgs/sonidoOffOn.png", soundButton(false, true), QStringLiteral("sound off button, selected"));
    out.png("imgs/icoFichasAzul.png", pieceChip(pal::lightBlue), QStringLiteral("piece chip"));
    out.png("imgs/icoFichas.png", pieceChip(pal::yellow), QStringLiteral("piece chip, marked"));
    out.png("imgs/btnSlider.png", sliderKnob(), QStringLiteral("site list slider knob"));
    out.png("imgs/btnSelector.png", roundGlyphButton(75, glyphs::funnel(), pal::yellow, pal::dark),
            QStringLiteral("filter panel button"));
    out.png("imgs/icoFlechaDespliegue.png", dropArrow(), QStringLiteral("filter family drop-down arrow"));
    out.png("imgs/estrella_patrocinador.png", starMark(42, 42, Qt::transparent, true),
            QStringLiteral("sponsor star"));
    out.jpeg("imgs/icoEstrella.jpg", starMark(60, 58, pal::dark, false), QStringLiteral("score star"));
    out.png("imgs/icoBombilla.png", bulbMark(), QStringLiteral("news knowledge level bulb"));
}

} // namespace art::kinds
