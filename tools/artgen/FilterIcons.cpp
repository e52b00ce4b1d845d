// The filter panels' icons (50 x 50, white and a highlight colour on transparent, shown on the dark panel),
// and the knowledge level strips (200 x 50) of the news filters.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Geography.h"
#include "Glyphs.h"
#include "Look.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainter>

namespace art::content {

using namespace stage;

namespace {

QRectF square(const Stage &s, double share) {
    const double side = std::min(s.area.width(), s.area.height()) * share;
    return QRectF(s.area.left() + (s.area.height() - side) / 2, s.area.center().y() - side / 2, side, side);
}

Recipe glyphIcon(QPainterPath (*glyph)(), QColor colour) {
    return [glyph, colour](Stage &s) {
        look::glyph(s.p, glyphs::place(glyph(), square(s, 0.86)), colour, pal::dark, s.h(0.03), false);
    };
}

// Two glyphs: the first white, the second small in the highlight colour at the lower right.
Recipe pairIcon(QPainterPath (*main)(), QPainterPath (*extra)(), QColor colour) {
    return [main, extra, colour](Stage &s) {
        const QRectF box = square(s, 0.9);
        look::glyph(s.p, glyphs::place(main(), box.adjusted(0, 0, -box.width() * 0.2, -box.height() * 0.2)),
                    Qt::white);
        look::glyph(s.p, glyphs::place(extra(), box.adjusted(box.width() * 0.5, box.height() * 0.5, 0, 0)),
                    colour, pal::dark, s.h(0.03));
    };
}

Recipe continentIcon(geography::Continent continent) {
    return [continent](Stage &s) {
        const QRectF box = square(s, 0.9);
        const QPointF centre = box.center();
        const double r = box.width() / 2;
        s.p.fillPath(circle(centre, r), QColor(0x1E, 0x4A, 0x6E));
        for (geography::Continent other : geography::allContinents())
            s.p.fillPath(geography::landGlobe(other, geography::centreOf(continent), centre, r)
                             .intersected(circle(centre, r)),
                         other == continent ? pal::orange : QColor(0xB8, 0xC4, 0xCC));
        outline(s.p, circle(centre, r), Qt::white, s.h(0.05));
    };
}

Recipe figureIcon(Figure (*make)(), QColor colour, bool bones) {
    return [make, colour, bones](Stage &s) {
        const Figure f = make();
        const QRectF box = square(s, 0.92);
        const double scale = std::min(box.width() / f.width, box.height() / f.height);
        QTransform t;
        t.translate(box.center().x() - f.width * scale / 2, box.center().y() + f.height * scale / 2);
        t.scale(scale, scale);
        const QPainterPath shape = t.map(bones ? skeleton(f) : silhouette(f));
        outline(s.p, shape, pal::dark, s.h(0.04));
        s.p.fillPath(shape, colour);
    };
}

void bulbs(Stage &s, int count) {
    for (int i = 0; i < count; ++i) {
        const QRectF box(s.area.left() + s.h(0.05) + i * s.h(0.8), s.area.top() + s.h(0.08), s.h(0.7),
                         s.h(0.84));
        look::glyph(s.p, glyphs::place(glyphs::bulb(), box), pal::yellow, shade(pal::yellow, -0.55),
                    s.h(0.02));
    }
}

void statueIcon(Stage &s) {
    const QRectF box = square(s, 0.9);
    s.p.fillPath(roundedRect(QRectF(box.left() + box.width() * 0.1, box.bottom() - box.height() * 0.16,
                                    box.width() * 0.8, box.height() * 0.16),
                             2),
                 Qt::white);
    figureIcon(creatures::brachiosaurus, Qt::white, false)(s);
    look::glyph(s.p,
                glyphs::place(glyphs::star(), box.adjusted(box.width() * 0.6, 0, 0, -box.height() * 0.6)),
                pal::orange);
}

void lifeSizeIcon(Stage &s) {
    const QRectF box = square(s, 0.9);
    s.p.fillPath(
        roundedRect(QRectF(box.left() + box.width() * 0.45, box.top(), box.width() * 0.34, box.height()),
                    box.width() * 0.1),
        Qt::white);
    look::glyph(s.p,
                glyphs::place(glyphs::person(), box.adjusted(0, box.height() * 0.55, -box.width() * 0.6, 0)),
                pal::orange);
}

void movingIcon(Stage &s) {
    const QRectF box = square(s, 0.9);
    const QPainterPath head = fitUnits(QRectF(128, -118, 76, 76), box.adjusted(box.width() * 0.2, 0, 0, 0))
                                  .map(silhouette(creatures::tyrannosaurus()))
                                  .intersected(roundedRect(box, 0));
    s.p.fillPath(head, Qt::white);
    for (int i = 0; i < 3; ++i) {
        QPainterPath line;
        line.moveTo(box.left(), box.top() + box.height() * (0.3 + i * 0.18));
        line.lineTo(box.left() + box.width() * 0.22, box.top() + box.height() * (0.3 + i * 0.18));
        outline(s.p, line, pal::orange, s.h(0.06));
    }
}

void outdoorPrintIcon(Stage &s) {
    const QRectF box = square(s, 0.9);
    look::glyph(
        s.p, glyphs::place(glyphs::footprint(), box.adjusted(0, box.height() * 0.25, -box.width() * 0.25, 0)),
        Qt::white);
    s.p.fillPath(circle(QPointF(box.right() - box.width() * 0.16, box.top() + box.height() * 0.16),
                        box.width() * 0.14),
                 pal::orange);
}

void eggsIcon(Stage &s) {
    const QRectF box = square(s, 0.9);
    for (int i = 0; i < 3; ++i) {
        const QRectF egg(box.left() + box.width() * (0.04 + i * 0.31),
                         box.top() + box.height() * (0.22 + (i % 2) * 0.1), box.width() * 0.3,
                         box.height() * 0.5);
        look::glyph(s.p, glyphs::place(glyphs::egg(), egg), Qt::white);
    }
    s.p.fillPath(ellipse(QPointF(box.center().x(), box.bottom() - box.height() * 0.16), box.width() * 0.48,
                         box.height() * 0.14),
                 pal::orange);
}

} // namespace

void addFilterIcons(Book &book) {
    using geography::Continent;
    const std::pair<const char *, Recipe> icons[] = {
        {"tema_huellas", glyphIcon(glyphs::footprint, pal::yellow)},
        {"tema_fosiles", pairIcon(glyphs::bone, glyphs::brush, pal::yellow)},
        {"tema_emplumados", glyphIcon(glyphs::feather, pal::yellow)},
        {"tema_cine", glyphIcon(glyphs::clapperboard, Qt::white)},
        {"nivel_1", [](Stage &s) { bulbs(s, 1); }},
        {"nivel_2", [](Stage &s) { bulbs(s, 2); }},
        {"nivel_3", [](Stage &s) { bulbs(s, 3); }},
        {"continente_europa", continentIcon(Continent::Europe)},
        {"continente_norteamerica", continentIcon(Continent::NorthAmerica)},
        {"continente_sudamerica", continentIcon(Continent::SouthAmerica)},
        {"continente_asia", continentIcon(Continent::Asia)},
        {"continente_africa", continentIcon(Continent::Africa)},
        {"continente_oceania", continentIcon(Continent::Oceania)},
        {"tipo_museo", pairIcon(glyphs::museum, glyphs::bone, pal::orange)},
        {"tipo_yacimiento", pairIcon(glyphs::pickaxe, glyphs::bone, pal::orange)},
        {"tipo_curiosidad", statueIcon},
        {"car_esqueletos", figureIcon(creatures::tyrannosaurus, Qt::white, true)},
        {"car_fosiles", pairIcon(glyphs::ammonite, glyphs::bone, pal::orange)},
        {"car_movimiento", movingIcon},
        {"car_huevos", eggsIcon},
        {"car_estrella", pairIcon(glyphs::bone, glyphs::star, pal::orange)},
        {"car_tamano_real", lifeSizeIcon},
        {"car_huesos", glyphIcon(glyphs::bone, Qt::white)},
        {"car_huellas", glyphIcon(glyphs::footprint, Qt::white)},
        {"car_estatuas", statueIcon},
        {"car_huellas_aire_libre", outdoorPrintIcon},
    };
    for (const auto &[name, recipe] : icons)
        book[QString::fromLatin1(name)] = recipe;
}

} // namespace art::content
