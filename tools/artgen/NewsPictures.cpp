// The news pictures, one per theme (222 x 166), shown at the left of each news item.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Look.h"
#include "Paint.h"
#include "Palette.h"
#include "Props.h"

#include <QPainter>

namespace art::content {

using namespace stage;
using scenery::Sky;

namespace {

void footprints(Stage &s) {
    props::rockSurface(s, s.area, QColor(0xC8, 0xB4, 0x90));
    props::trail(s, QPointF(0.74, 0.84), QPointF(0.26, 0.16), 3, 0.5, false, QColor(0x6A, 0x50, 0x34));
}

void fossil(Stage &s) {
    props::rockSurface(s, s.area, QColor(0xB8, 0x8A, 0x5A));
    props::boneInRock(s, 0.46, 0.56, 0.9, -18);
    const QPainterPath brush = glyphs::place(glyphs::brush(), s.box(0.56, 0.02, 0.42, 0.56));
    look::glyph(s.p, brush, pal::lightBlue, pal::darkBlue, s.h(0.012), true);
}

void feathered(Stage &s) {
    scenery::sky(s.p, s.area, Sky::Day);
    scenery::ground(s.p, scenery::hills(s.rng, s.area, s.at(0, 0.82).y(), s.h(0.03)),
                    QColor(0x9C, 0xCC, 0x52), QColor(0x4E, 0x8A, 0x34));
    place(s, {creatures::microraptor(), tints::teal(), 0.54, 0.86, 0.5});
}

void film(Stage &s) {
    QLinearGradient g(s.area.topLeft(), s.area.bottomLeft());
    g.setColorAt(0, QColor(0x3A, 0x1E, 0x4A));
    g.setColorAt(1, QColor(0x12, 0x0A, 0x1A));
    s.p.fillRect(s.area, g);
    for (int i = 0; i < 3; ++i) {
        const double x = 0.2 + i * 0.3;
        QLinearGradient beam(s.at(x, 0), s.at(x, 1));
        beam.setColorAt(0, QColor(255, 240, 200, 80));
        beam.setColorAt(1, QColor(255, 240, 200, 0));
        s.p.fillPath(
            polygonPath({s.at(x - 0.02, 0), s.at(x + 0.02, 0), s.at(x + 0.14, 1), s.at(x - 0.14, 1)}), beam);
    }
    place(s, {creatures::tyrannosaurus(), tints::green(), 0.62, 0.98, 0.86});
    const QPainterPath board = glyphs::place(glyphs::clapperboard(), s.box(0.02, 0.36, 0.42, 0.62));
    look::glyph(s.p, board, Qt::white, QColor(0x1A, 0x10, 0x20), s.h(0.012), true);
}

} // namespace

void addNews(Book &book) {
    book[QStringLiteral("icoHuellaNot")] = footprints;
    book[QStringLiteral("icoFosil")] = fossil;
    book[QStringLiteral("icoDinEmplumados")] = feathered;
    book[QStringLiteral("icoDinPeli")] = film;
}

} // namespace art::content
