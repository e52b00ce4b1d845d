// Buttons that move between screens: back, again, previous, next, close, swipe cues, mode toggles.
#include "Kinds.h"

#include "Curves.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Symbols.h"

#include <QPainter>

namespace art::kinds {

namespace {

QImage yellowTile(int w, int h, const QPainterPath &glyph, double glyphShare) {
    Canvas c(w, h);
    QPainter &p = c.p;
    const QRectF box(3, 2, w - 6, h - 7);
    look::tile(p, box, std::min(w, h) * 0.26, pal::yellow, shade(pal::yellow, 0.5), true);
    const double g = std::min(box.width(), box.height()) * glyphShare;
    look::glyph(p, glyphs::place(glyph, QRectF(box.center().x() - g / 2, box.center().y() - g / 2, g, g)),
                pal::dark);
    return c.take();
}

QImage closeBadge(int w, int h, double radius, const QColor &base, const QColor &ring, double crossShare) {
    Canvas c(w, h);
    QPainter &p = c.p;
    const QPointF centre(w / 2.0, w / 2.0);
    look::badge(p, centre, radius, base, ring);
    const double g = radius * crossShare;
    look::glyph(p, glyphs::place(glyphs::cross(), QRectF(centre.x() - g, centre.y() - g, 2 * g, 2 * g)),
                Qt::white);
    return c.take();
}

QImage swipeCue(bool pointsLeft) {
    Canvas c(28, 109);
    QPainter &p = c.p;
    QPainterPath v;
    const double tipX = pointsLeft ? 6 : 22;
    const double backX = pointsLeft ? 22 : 6;
    v.moveTo(backX, 14);
    v.lineTo(tipX, 54.5);
    v.lineTo(backX, 95);
    const QPainterPath shape = strokeShape(v, 7);
    softShadow(p, shape, QPointF(0, 1.5), 2.5, QColor(0, 0, 0, 170));
    p.fillPath(shape, Qt::white);
    return c.take();
}

QImage eyeBadge(int size, int height, const QColor &base, const QColor &ring, const QColor &glyphColour) {
    Canvas c(size, height);
    QPainter &p = c.p;
    const double r = size / 2.0 - std::max(2.0, size * 0.05);
    const QPointF centre(size / 2.0, size / 2.0);
    look::badge(p, centre, r, base, ring);
    const double g = r * 0.62;
    look::glyph(p, glyphs::place(glyphs::eye(), QRectF(centre.x() - g, centre.y() - g, 2 * g, 2 * g)),
                glyphColour);
    return c.take();
}

QImage webTag() {
    Canvas c(66, 46);
    QPainter &p = c.p;
    const QRectF box(3, 4, 60, 38);
    look::tile(p, box, 12, pal::lightBlue, Qt::white, true);
    Label label{QStringLiteral("www"), Face::Bold, 26, pal::darkBlue};
    drawLabel(p, box.adjusted(5, 3, -5, -3), label);
    return c.take();
}

QImage modeToggle(int w, int h, const QPainterPath &glyph, const QColor &colour) {
    Canvas c(w, h);
    QPainter &p = c.p;
    const double g = std::min(w, h) * 0.86;
    const QPainterPath shape = glyphs::place(glyph, QRectF((w - g) / 2, (h - g) / 2, g, g));
    look::glyph(p, shape, colour, shade(colour, -0.55), 1.5, true);
    return c.take();
}

} // namespace

void navigationButtons(Output &out) {
    out.png("imgs/btnVolverLista.png", yellowTile(75, 73, glyphs::listLines(), 0.56),
            QStringLiteral("back to the list"));
    out.png("imgs/btnVolverJugar.png", yellowTile(77, 77, glyphs::replay(), 0.6),
            QStringLiteral("play or cover again"));
    out.png("imgs/btnSiguiente.png", yellowTile(85, 73, glyphs::arrow(), 0.6),
            QStringLiteral("next question"));
    out.png("imgs/btnAnterior.png", yellowTile(85, 73, glyphs::mirrored(glyphs::arrow()), 0.6),
            QStringLiteral("previous question"));
    out.png("imgs/btnX.png", closeBadge(39, 39, 17.5, pal::orange, Qt::white, 0.5),
            QStringLiteral("panel close cross"));
    out.png("imgs/icoCerrarMuseo.png", closeBadge(146, 157, 62, QColor(0x22, 0x26, 0x28), Qt::white, 0.5),
            QStringLiteral("close of the site detail and the page viewer"));
    out.png("imgs/flechaIzq.png", swipeCue(true), QStringLiteral("swipe cue at the right edge"));
    out.png("imgs/flechaDer.png", swipeCue(false), QStringLiteral("swipe cue at the left edge"));
    out.png("imgs/icoVer.png", eyeBadge(82, 83, QColor(0x22, 0x26, 0x28), pal::yellow, pal::yellow),
            QStringLiteral("site detail: turn the picture over"));
    out.png("imgs/icoVer2.png", eyeBadge(45, 45, pal::yellow, Qt::white, pal::dark),
            QStringLiteral("map bubble: enter"));
    out.png("imgs/icoWWWMapa.png", webTag(), QStringLiteral("map bubble: web page"));
    out.png("imgs/btnDescubreBlanco.png", modeToggle(115, 100, symbols::discoverShape(), Qt::white),
            QStringLiteral("Discover toggle"));
    out.png("imgs/btnJuegaBlanco.png", modeToggle(130, 102, symbols::playShape(), Qt::white),
            QStringLiteral("Play toggle"));
    out.png("imgs/btnDescubreAmarillo.png", modeToggle(115, 100, symbols::discoverShape(), pal::yellow),
            QStringLiteral("Discover heading mark"));
    out.png("imgs/btnJuegaAmarillo.png", modeToggle(130, 102, symbols::playShape(), pal::yellow),
            QStringLiteral("Play heading mark"));
}

} // namespace art::kinds
