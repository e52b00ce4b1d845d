// The intro's section buttons and the left bar's buttons.
#include "Kinds.h"

#include "Curves.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Symbols.h"

#include <QPainter>
#include <functional>

namespace art::kinds {

namespace {

using Art = std::function<void(QPainter &, const QRectF &)>;

// The intro's big buttons are opaque: their corners take the intro's dark ground colour.
QImage introButton(const Art &art, bool pressed) {
    Canvas c(235, 236, pal::dark);
    QPainter &p = c.p;
    const QRectF card(8, 8, 219, 220);
    if (pressed)
        look::tile(p, card, 44, pal::yellow, Qt::white, true);
    else
        look::tile(p, card, 44, QColor(0x26, 0x2A, 0x2C), pal::yellow, true);
    // The art may run off the card (a tail, a map's edge): the card clips it.
    p.setClipPath(roundedRect(card.adjusted(4, 4, -4, -4), 40));
    art(p, card.adjusted(30, 30, -30, -30));
    return c.take();
}

QImage barButton(const QPainterPath &shape, bool selected) {
    Canvas c(129, 129, pal::bar);
    QPainter &p = c.p;
    const QRectF box(8, 8, 113, 113);
    if (selected)
        look::tile(p, box, 28, pal::yellow, shade(pal::yellow, 0.5), false);
    else
        outline(p, roundedRect(box.adjusted(2, 2, -2, -2), 26), pal::fill2, 3);
    const QPainterPath placed = glyphs::place(shape, box.adjusted(22, 22, -22, -22));
    look::glyph(p, placed, selected ? pal::dark : pal::lightGrey);
    return c.take();
}

QImage roundBarButton(int w, int h, const QPainterPath &shape, double glyphShare) {
    Canvas c(w, h, pal::bar);
    QPainter &p = c.p;
    const double r = std::min(w, h) / 2.0 - 4;
    const QPointF centre(w / 2.0, h / 2.0);
    look::badge(p, centre, r, pal::fill2, pal::grey);
    const double g = r * glyphShare;
    look::glyph(p, glyphs::place(shape, QRectF(centre.x() - g, centre.y() - g, 2 * g, 2 * g)), pal::yellow);
    return c.take();
}

} // namespace

void menuButtons(Output &out) {
    const struct {
        const char *off, *on;
        Art art;
    } intro[] = {{"imgs/btnMitosOffOK.jpg", "imgs/btnMitosOnOK.jpg", symbols::mythsArt},
                 {"imgs/btnFinderOffOK2.jpg", "imgs/btnFinderOnOk2.jpg", symbols::finderArt},
                 {"imgs/btnNotsOffOk.jpg", "imgs/btnNotsOnOk.jpg", symbols::newsArt}};
    for (const auto &b : intro) {
        out.jpeg(b.off, introButton(b.art, false), QStringLiteral("intro section button"));
        out.jpeg(b.on, introButton(b.art, true), QStringLiteral("intro section button, pressed"));
    }
    const struct {
        const char *normal, *selected;
        QPainterPath shape;
    } bar[] = {{"imgs/btnMitos.jpg", "imgs/btnMitosB.jpg", symbols::mythsShape()},
               {"imgs/btnFinder.jpg", "imgs/btnFinderB.jpg", symbols::finderShape()},
               {"imgs/btnNots.jpg", "imgs/btnNotsB.jpg", symbols::newsShape()}};
    for (const auto &b : bar) {
        out.jpeg(b.normal, barButton(b.shape, false), QStringLiteral("left bar section button"));
        out.jpeg(b.selected, barButton(b.shape, true), QStringLiteral("left bar section button, selected"));
    }
    out.jpeg("imgs/icoPuzzle.jpg", roundBarButton(82, 83, glyphs::puzzlePiece(), 0.62),
             QStringLiteral("left bar puzzle button: level"));
    out.jpeg("imgs/icoVer.jpg", roundBarButton(82, 83, glyphs::eye(), 0.66),
             QStringLiteral("left bar puzzle button: whole picture"));
    out.jpeg("imgs/icoCerrar.jpg", roundBarButton(82, 83, glyphs::cross(), 0.5),
             QStringLiteral("left bar puzzle button: close"));

    Canvas settings(95, 85, pal::bar);
    look::glyph(settings.p, glyphs::place(glyphs::gear(), QRectF(17, 12, 61, 61)), pal::lightGrey);
    out.jpeg("imgs/btnSettings.jpg", settings.take(), QStringLiteral("left bar settings button"));

    Canvas help(91, 92);
    look::badge(help.p, QPointF(45.5, 45), 40, pal::yellow, Qt::white);
    look::glyph(help.p, glyphs::place(glyphs::infoMark(), QRectF(20, 19, 51, 51)), pal::dark);
    out.png("imgs/btnInfoOkA.png", help.take(), QStringLiteral("help button"));
}

} // namespace art::kinds
