// Title icons of the explanation and filter panels, and the myths section's two big mode buttons.
#include "Kinds.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Look.h"
#include "Output.h"
#include "Paint.h"
#include "Palette.h"
#include "Rng.h"
#include "Scenery.h"
#include "Symbols.h"

#include <QPainter>
#include <functional>

namespace art::kinds {

namespace {

QImage artIcon(int w, int h, const std::function<void(QPainter &, const QRectF &)> &art) {
    Canvas c(w, h);
    QPainter &p = c.p;
    const double side = std::min(w, h);
    art(p, QRectF((w - side) / 2, (h - side) / 2, side, side));
    return c.take();
}

void filterBadge(QPainter &p, QPointF centre, double r) {
    look::badge(p, centre, r, pal::yellow, Qt::white);
    const double g = r * 0.56;
    look::glyph(p,
                glyphs::place(glyphs::funnel(), QRectF(centre.x() - g, centre.y() - g * 0.9, 2 * g, 2 * g)),
                pal::dark);
}

// A toggle of the filter panels: a ring with a dot when it is on.
void toggle(QPainter &p, QPointF centre, double r, bool on) {
    outline(p, circle(centre, r), Qt::white, r * 0.22);
    if (on) p.fillPath(circle(centre, r * 0.55), pal::yellow);
}

QImage filterTitle() {
    Canvas c(135, 70);
    QPainter &p = c.p;
    filterBadge(p, QPointF(35, 35), 31);
    for (int i = 0; i < 3; ++i) {
        const double y = 16 + i * 19;
        toggle(p, QPointF(82, y), 6.5, i != 1);
        p.fillPath(roundedRect(QRectF(94, y - 3.5, 36, 7), 3.5), i != 1 ? Qt::white : pal::grey);
    }
    return c.take();
}

QImage filterPanelPicture() {
    Canvas c(150, 150);
    QPainter &p = c.p;
    const QRectF panel(8, 8, 134, 134);
    const QPainterPath frame = roundedRect(panel, 10);
    softShadow(p, frame, QPointF(0, 3), 4, QColor(0, 0, 0, 150));
    p.fillPath(frame, pal::dark);
    outline(p, frame, pal::grey, 2);
    p.fillPath(roundedRect(QRectF(22, 20, 80, 9), 4.5), Qt::white);
    p.fillPath(circle(QPointF(124, 24), 8), pal::orange);
    for (int i = 0; i < 4; ++i) {
        const double y = 48 + i * 20;
        toggle(p, QPointF(30, y), 6, i != 2);
        p.fillPath(roundedRect(QRectF(44, y - 3.5, 60 - (i % 2) * 14, 7), 3.5),
                   i != 2 ? pal::lightGrey : pal::grey);
    }
    p.fillPath(roundedRect(QRectF(45, 122, 60, 14), 7), pal::fill2);
    outline(p, roundedRect(QRectF(45, 122, 60, 14), 7), pal::grey, 1.5);
    return c.take();
}

// A little landscape picture with a dinosaur, the stand-in for a plate on the mode buttons.
void miniPlate(QPainter &p, const QRectF &box, uint64_t seed) {
    Rng rng(seed);
    p.save();
    p.setClipPath(roundedRect(box, box.width() * 0.04));
    scenery::sky(p, box, scenery::Sky::Day);
    scenery::sun(p, QPointF(box.right() - box.width() * 0.2, box.top() + box.height() * 0.25),
                 box.width() * 0.07, pal::yellow);
    scenery::mountains(p, rng, box, box.top() + box.height() * 0.62, box.top() + box.height() * 0.7, 2,
                       QColor(0x9C, 0xC8, 0xE0), QColor(0x6A, 0xA0, 0x8C), false);
    scenery::ground(p, scenery::hills(rng, box, box.top() + box.height() * 0.74, box.height() * 0.03),
                    QColor(0x8C, 0xC8, 0x4C), QColor(0x4A, 0x8A, 0x34));
    scenery::palm(p, rng, QPointF(box.left() + box.width() * 0.14, box.bottom() - box.height() * 0.08),
                  box.height() * 0.62, pal::leaf);
    drawFigure(
        p, creatures::brachiosaurus(), tints::orange(),
        {QPointF(box.left() + box.width() * 0.6, box.bottom() - box.height() * 0.1), box.height() * 0.66});
    p.restore();
}

// The mode buttons' shared picture: the little plate in a white frame whose top is at the given height.
QRectF framedPlate(QPainter &p, double top) {
    const QRectF card(20, top, 300, 226);
    const QPainterPath frame = roundedRect(card, 14);
    softShadow(p, frame, QPointF(0, 8), 10, QColor(0, 0, 0, 170));
    p.fillPath(frame, Qt::white);
    const QRectF picture = card.adjusted(10, 10, -10, -10);
    miniPlate(p, picture, 11);
    return picture;
}

QImage discoverButton() {
    Canvas c(361, 306);
    QPainter &p = c.p;
    const QRectF picture = framedPlate(p, 62);
    // Three strips covering the picture: the left one gone, the middle one half lifted, the right one in
    // place.
    const double w = picture.width() / 3;
    const QColor strip(0x26, 0x2A, 0x2C);
    const QRectF middle(picture.left() + w, picture.top() - picture.height() * 0.26, w, picture.height());
    const QRectF right(picture.left() + 2 * w, picture.top(), w, picture.height());
    for (const QRectF &r : {middle, right}) {
        const QPainterPath s = roundedRect(r, 6);
        softShadow(p, s, QPointF(0, 6), 8, QColor(0, 0, 0, 160));
        fillVertical(p, s, shade(strip, 0.12), strip);
        outline(p, s, pal::yellow, 3);
        const QPainterPath arrows =
            glyphs::place(glyphs::chevron(), QRectF(r.center().x() - 20, r.center().y() - 10, 40, 40));
        p.fillPath(arrows, pal::yellow);
        QTransform flip;
        flip.translate(0, 2 * r.center().y() - 10);
        flip.scale(1, -1);
        p.fillPath(flip.map(arrows), pal::yellow);
    }
    const QPainterPath lens = glyphs::place(glyphs::magnifier(), QRectF(240, 186, 110, 110));
    look::glyph(p, lens, pal::yellow, pal::darkBlue, 3, true);
    return c.take();
}

QImage playButton() {
    Canvas c(361, 306);
    QPainter &p = c.p;
    const QRectF picture = framedPlate(p, 34);
    // The picture cut into a 3 x 3 board with its last piece out.
    const double w = picture.width() / 3;
    const double h = picture.height() / 3;
    const QRectF gap(picture.left() + 2 * w, picture.top() + 2 * h, w, h);
    p.fillRect(gap, pal::dark);
    QPen lines(Qt::white, 3);
    p.setPen(lines);
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(picture.left() + i * w, picture.top()),
                   QPointF(picture.left() + i * w, picture.bottom()));
        p.drawLine(QPointF(picture.left(), picture.top() + i * h),
                   QPointF(picture.right(), picture.top() + i * h));
    }
    p.setPen(Qt::NoPen);
    const QPainterPath piece = glyphs::place(symbols::playShape(), QRectF(244, 170, 112, 112));
    look::glyph(p, piece, pal::yellow, pal::darkBlue, 3, true);
    gloss(p, piece, 0.3);
    return c.take();
}

} // namespace

void sectionIcons(Output &out) {
    out.png("imgs/icoDragon.png", artIcon(83, 90, symbols::mythsArt),
            QStringLiteral("myths explanation title icon"));
    out.png("imgs/icoDFExp.png", artIcon(166, 90, symbols::finderArt),
            QStringLiteral("finder explanation title icon"));
    out.png("imgs/icoNotsExp.png", artIcon(120, 90, symbols::newsArt),
            QStringLiteral("discoveries explanation title icon"));
    out.png("imgs/icoDF.png", filterTitle(), QStringLiteral("filter panel title icon"));
    out.png("imgs/icoSelectorExp.png",
            artIcon(150, 150,
                    [](QPainter &p, const QRectF &box) { filterBadge(p, box.center(), box.width() * 0.44); }),
            QStringLiteral("picture of the filter button"));
    out.png("imgs/icoSelecNots2.png", filterPanelPicture(), QStringLiteral("picture of the filter panel"));
    out.png("imgs/icoDescubre.png", discoverButton(), QStringLiteral("myths mode button: Discover"));
    out.png("imgs/icoJuega.png", playButton(), QStringLiteral("myths mode button: Play"));
}

} // namespace art::kinds
