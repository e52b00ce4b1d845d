// The site detail pictures (2048 x 1536): halls, digs and landscapes. The subject keeps to the upper two
// thirds and the left nine tenths (the close button sits at the top right); the two faces of a double picture
// share their framing and horizon so they cross-fade cleanly.
#include "Content.h"

#include "Buildings.h"
#include "Creatures.h"
#include "Curves.h"
#include "Paint.h"
#include "Palette.h"
#include "People.h"
#include "Props.h"

namespace art::content {

using namespace stage;
using scenery::Sky;

namespace {

using Cast = std::vector<Actor>;

Actor bones(Figure f, double x, double ground, double height, bool left = false) {
    return {std::move(f), {}, x, ground, height, left, Look::Skeleton};
}
Actor alive(Figure f, Tint t, double x, double ground, double height, bool left = false) {
    return {std::move(f), t, x, ground, height, left, Look::Alive};
}
Actor statue(Figure f, Tint t, double x, double ground, double height, bool left = false) {
    return {std::move(f), t, x, ground, height, left, Look::Statue};
}

// A museum room: the hall, its exhibits, its visitors on the floor in front.
Recipe inside(Hall style, bool balcony, Cast cast, int people, std::function<void(Stage &)> extra = {}) {
    return [=](Stage &s) {
        hall(s, style, balcony);
        for (const Actor &a : cast)
            place(s, a);
        if (extra) extra(s);
        visitors(s, people, 0.9, 0.16, 0.1, 0.8);
    };
}

Recipe outside(Land land, Cast cast, std::function<void(Stage &)> extra = {}) {
    return [=](Stage &s) {
        landscape(s, land);
        if (extra) extra(s);
        for (const Actor &a : cast)
            place(s, a);
        foreground(s, land);
    };
}

void printsRock(Stage &s, const QRectF &box, bool round, const QColor &rock) {
    props::rockSurface(s, box, rock);
    const double l = box.left() / s.area.width();
    const double t = box.top() / s.area.height();
    const double r = box.right() / s.area.width();
    const double b = box.bottom() / s.area.height();
    props::trail(s, QPointF(l + 0.06, b - 0.08), QPointF(r - 0.12, t + 0.1), 7, 0.1, round,
                 shade(rock, -0.5));
    props::trail(s, QPointF(l + 0.2, b - 0.04), QPointF(r - 0.02, t + 0.2), 6, 0.07, !round,
                 shade(rock, -0.5));
}

void skull(Stage &s, double x, double ground, double height) {
    // A horned skull on a low stand: the front half of a triceratops, as bones.
    props::glassCase(s, s.box(x - height * 0.7, ground - height * 1.05, height * 1.4, height * 1.05));
    const Figure f = creatures::triceratops();
    const QRectF head(100, -84, 60, 60);
    const QRectF box(s.at(x - height * 0.45, ground - height * 0.95),
                     QSizeF(s.w(height * 0.9), s.h(height * 0.85)));
    const QPainterPath shape = fitUnits(head, box).map(skeleton(f)).intersected(roundedRect(box, 0));
    outline(s.p, shape, QColor(0x6A, 0x58, 0x40), s.h(0.006));
    fillLit(s.p, shape, QColor(0xE8, 0xDA, 0xBA));
}

void eggsCase(Stage &s, double x, double ground, double width) {
    props::eggs(s, x, ground - 0.02, width * 0.8, 5, true);
    props::glassCase(s, s.box(x - width / 2, ground - 0.18, width, 0.18));
}

void skeletonsInRock(Stage &s, const QRectF &box, const QColor &rock, int count) {
    props::rockSurface(s, box, rock);
    for (int i = 0; i < count; ++i)
        props::boneInRock(s, box.left() / s.area.width() + (i % 5 + 0.5) / 5 * box.width() / s.area.width(),
                          box.top() / s.area.height() +
                              (i / 5 + 0.5) / ((count + 4) / 5) * box.height() / s.area.height(),
                          0.08, i * 37.0);
}

} // namespace

void addSiteDetails(Book &book) {
    const Land shoreNow = lands::with(lands::coast(), Sea | Palms, 0.5);
    const std::pair<const char *, Recipe> details[] = {
        {"nhm_londres_1", inside(Hall::Classic, true, {bones(creatures::apatosaurus(), 0.38, 0.74, 0.3), bones(creatures::stegosaurus(), 0.7, 0.74, 0.18)}, 3,
                                 [](Stage &s) { skull(s, 0.16, 0.82, 0.2); })},
        {"nhm_londres_2", inside(Hall::Dim, false, {alive(creatures::tyrannosaurus(), tints::green(), 0.42, 0.74, 0.5)}, 4,
                                 [](Stage &s) {
                                     scenery::palm(s.p, s.rng, s.at(0.1, 0.76), s.h(0.5), pal::leafDark);
                                     scenery::fern(s.p, s.at(0.7, 0.78), s.h(0.2), pal::leaf, 0);
                                 })},
        {"amnh_nueva_york_1", inside(Hall::Rotunda, false, {bones(creatures::brachiosaurus(), 0.36, 0.74, 0.56), bones(creatures::hatchling(), 0.56, 0.74, 0.08),
                                                            bones(creatures::tyrannosaurus(), 0.74, 0.74, 0.26, true)}, 3)},
        {"amnh_nueva_york_2", inside(Hall::Modern, false, {bones(creatures::tyrannosaurus(), 0.34, 0.74, 0.3), bones(creatures::titanosaur(), 0.7, 0.74, 0.34)}, 4)},
        {"field_chicago_1a", inside(Hall::Dim, false, {bones(creatures::tyrannosaurus(), 0.44, 0.74, 0.44)}, 4)},
        {"field_chicago_1b", outside(lands::with(lands::forest(), Conifers | Ferns, 0.7), {alive(creatures::tyrannosaurus(), tints::brown(), 0.44, 0.74, 0.44)})},
        {"field_chicago_2", inside(Hall::Classic, true, {bones(creatures::titanosaur(), 0.46, 0.74, 0.46)}, 4)},
        {"tyrrell_drumheller_1", inside(Hall::Modern, false, {bones(creatures::tyrannosaurus(), 0.28, 0.74, 0.3), bones(creatures::raptor(false), 0.5, 0.74, 0.16),
                                                              bones(creatures::parasaurolophus(), 0.7, 0.72, 0.2, true), bones(creatures::triceratops(), 0.82, 0.66, 0.12, true)}, 3)},
        {"tyrrell_drumheller_2", outside(lands::with(lands::badlands(), Strata | Hoodoos | Scrub, 0.56), {}, [](Stage &s) {
             props::sign(s, 0.3, 0.72, 0.1);
             props::trail(s, QPointF(0.34, 0.64), QPointF(0.5, 0.96), 6, 0.03, true, QColor(0xB8, 0x9A, 0x74));
         })},
        {"naturkunde_berlin_1", inside(Hall::Atrium, false, {bones(creatures::brachiosaurus(), 0.44, 0.74, 0.62)}, 4)},
        {"naturkunde_berlin_2", [](Stage &s) {
             hall(s, Hall::Dim, false);
             props::fossilSlab(s, s.box(0.2, 0.14, 0.56, 0.5), creatures::archaeopteryx(), QColor(0xE6, 0xD8, 0xB4));
             props::glassCase(s, s.box(0.17, 0.11, 0.62, 0.56));
         }},
        {"paleontologie_paris_1", inside(Hall::Classic, true, {bones(creatures::apatosaurus(), 0.3, 0.74, 0.24), bones(creatures::hadrosaur(), 0.56, 0.74, 0.2),
                                                               bones(creatures::triceratops(), 0.76, 0.74, 0.14, true), bones(creatures::groundSloth(), 0.9, 0.72, 0.16, true)}, 2)},
        {"mncn_madrid_1", inside(Hall::Modern, false, {bones(creatures::apatosaurus(), 0.44, 0.74, 0.36)}, 5)},
        {"mncn_madrid_2", inside(Hall::Classic, false, {bones(creatures::groundSloth(), 0.42, 0.74, 0.5)}, 2)},
        {"bruselas_1a", inside(Hall::Modern, false, {}, 3, [](Stage &s) {
             for (int i = 0; i < 4; ++i) {
                 place(s, bones(creatures::hadrosaur(), 0.16 + i * 0.22, 0.72, 0.3));
                 props::glassCase(s, s.box(0.07 + i * 0.22, 0.34, 0.18, 0.38));
             }
         })},
        {"bruselas_1b", outside(lands::with(lands::jungle(), Palms | Ferns | Lake, 0.62), {alive(creatures::hadrosaur(), tints::green(), 0.2, 0.72, 0.3), alive(creatures::hadrosaur(), tints::teal(), 0.44, 0.72, 0.3),
                                                                                  alive(creatures::hadrosaur(), tints::green(), 0.68, 0.72, 0.26)})},
        {"beijing_1", inside(Hall::Classic, false, {bones(creatures::apatosaurus(), 0.46, 0.74, 0.4)}, 3)},
        {"beijing_2", inside(Hall::Modern, false, {bones(creatures::tyrannosaurus(), 0.3, 0.72, 0.32), bones(creatures::stegosaurus(), 0.7, 0.72, 0.24, true)}, 2,
                             [](Stage &s) { eggsCase(s, 0.5, 0.86, 0.2); })},
        {"macn_buenos_aires_1", inside(Hall::Classic, false, {bones(creatures::carnotaurus(), 0.36, 0.74, 0.34), statue(creatures::ankylosaurus(), tints::brown(), 0.72, 0.74, 0.16, true)}, 3)},
        {"iziko_ciudad_del_cabo_1", inside(Hall::Classic, false, {}, 3, [](Stage &s) {
             for (int i = 0; i < 3; ++i) props::fossilSlab(s, s.box(0.08 + i * 0.3, 0.3, 0.24, 0.3), creatures::dimetrodon(), QColor(0xB8, 0xA8, 0x90));
         })},
        {"australian_museum_sidney_1", inside(Hall::Modern, false, {bones(creatures::brachiosaurus(), 0.4, 0.74, 0.46), alive(creatures::raptor(true), tints::orange(), 0.72, 0.74, 0.16)}, 3)},
        {"muja_colunga_1", outside(lands::with(lands::coast(), Sea, 0.36), {}, [](Stage &s) { footprintBuilding(s, 0.46, 0.66, 0.5); })},
        {"muja_colunga_2", inside(Hall::Dim, false, {alive(creatures::tyrannosaurus(), tints::green(), 0.34, 0.74, 0.4), alive(creatures::tyrannosaurus(), tints::brown(), 0.62, 0.74, 0.44, true)}, 3)},
        {"muja_colunga_3", inside(Hall::Modern, false, {alive(creatures::stegosaurus(), tints::blue(), 0.74, 0.74, 0.14, true)}, 2, [](Stage &s) {
             printsRock(s, s.box(0.08, 0.3, 0.5, 0.38), true, QColor(0xB8, 0xAC, 0x98));
         })},
        {"dinopolis_teruel_1", inside(Hall::Modern, false, {bones(creatures::brachiosaurus(), 0.46, 0.74, 0.62)}, 5)},
        {"dinopolis_teruel_2", inside(Hall::Dim, false, {bones(creatures::hadrosaur(), 0.3, 0.74, 0.24), alive(creatures::tyrannosaurus(), tints::green(), 0.66, 0.74, 0.46, true)}, 3)},
        {"mupa_cuenca_1a", inside(Hall::Modern, false, {bones(creatures::concavenator(), 0.44, 0.68, 0.3)}, 3, [](Stage &s) { props::glassCase(s, s.box(0.16, 0.28, 0.56, 0.42)); })},
        {"mupa_cuenca_1b", outside(lands::with(lands::jungle(), Palms | Ferns | Lake, 0.7), {alive(creatures::concavenator(), tints::orange(), 0.44, 0.68, 0.3)})},
        {"mupa_cuenca_2", outside(lands::with(lands::park(), Trees | Village, 0.56), {alive(creatures::titanosaur(), tints::grey(), 0.36, 0.72, 0.34), alive(creatures::raptor(true), tints::orange(), 0.74, 0.72, 0.12)})},
        {"salas_infantes_1", inside(Hall::Classic, false, {bones(creatures::apatosaurus(), 0.36, 0.72, 0.26)}, 2, [](Stage &s) {
             place(s, alive(creatures::ammoniteShell(), tints::brown(), 0.74, 0.72, 0.1));
             eggsCase(s, 0.74, 0.9, 0.2);
         })},
        {"lourinha_1", inside(Hall::Dim, false, {}, 2, [](Stage &s) {
             eggsCase(s, 0.42, 0.66, 0.5);
             props::lens(s, QPointF(0.66, 0.4), 0.1);
         })},
        {"dinosaur_provincial_park_1", outside(lands::with(lands::badlands(), Strata | Hoodoos | River, 0.5), {}, [](Stage &s) {
             props::digSite(s, 0.4, 0.7, 0.3);
             place(s, {people::scientist(people::Pose::Kneeling), people::explorer(), 0.32, 0.72, 0.16});
             props::tent(s, 0.7, 0.62, 0.12, QColor(0xE8, 0xE0, 0xC8));
         })},
        {"dinosaur_provincial_park_2", outside(lands::with(lands::jungle(), Palms | Ferns | River, 0.56), {alive(creatures::triceratops(), tints::orange(), 0.22, 0.72, 0.2), alive(creatures::triceratops(), tints::yellow(), 0.44, 0.7, 0.18),
                                                                                                alive(creatures::parasaurolophus(), tints::purple(), 0.7, 0.7, 0.26, true)})},
        {"hell_creek_jordan_1", outside(lands::with(lands::badlands(), Strata | Scrub, 0.5), {}, [](Stage &s) {
             props::digSite(s, 0.42, 0.7, 0.34);
             place(s, {people::scientist(people::Pose::Kneeling), people::explorer(), 0.3, 0.72, 0.16});
             place(s, {people::scientist(people::Pose::Pointing), people::kid(), 0.62, 0.72, 0.2, true});
         })},
        {"ghost_ranch_1", outside(lands::with(lands::canyon(), Strata | Mesas, 0.5), {}, [](Stage &s) {
             const QRectF block = s.box(0.2, 0.5, 0.5, 0.22);
             props::rockSurface(s, block, QColor(0xC8, 0x8A, 0x5A));
             for (int i = 0; i < 3; ++i) {
                 const Figure f = creatures::raptor(false);
                 const QRectF slot = s.box(0.22 + i * 0.15, 0.52 + (i % 2) * 0.06, 0.18, 0.12);
                 const QPainterPath b = fitUnits(QRectF(0, -82, 164, 82), slot).map(skeleton(f));
                 s.p.fillPath(b, QColor(0xF0, 0xE0, 0xC0));
             }
         })},
        {"dinosaur_national_monument_1a", inside(Hall::Modern, true, {}, 3, [](Stage &s) { skeletonsInRock(s, s.box(0.06, 0.1, 0.84, 0.56), QColor(0xB8, 0x94, 0x6A), 15); })},
        {"dinosaur_national_monument_1b", outside(lands::with(lands::forest(), Conifers | River, 0.66), {alive(creatures::apatosaurus(), tints::green(), 0.36, 0.66, 0.26), alive(creatures::stegosaurus(), tints::blue(), 0.7, 0.66, 0.16, true)})},
        {"dinosaur_national_monument_2", outside(lands::with(lands::canyon(), Strata | River, 0.5), {}, [](Stage &s) {
             props::boneInRock(s, 0.5, 0.6, 0.1, 20);
             place(s, {people::scientist(people::Pose::Pointing), people::explorer(), 0.34, 0.72, 0.22});
         })},
        {"las_hoyas_1", outside(lands::with(lands::forest(), Conifers, 0.44), {}, [](Stage &s) {
             props::fossilSlab(s, s.box(0.2, 0.46, 0.26, 0.22), creatures::bird(), QColor(0xD8, 0xD4, 0xC8));
             props::fossilSlab(s, s.box(0.52, 0.5, 0.26, 0.18), creatures::plesiosaur(), QColor(0xD8, 0xD4, 0xC8));
             place(s, {people::scientist(people::Pose::Kneeling), people::explorer(), 0.16, 0.74, 0.16});
         })},
        {"solnhofen_1", [](Stage &s) {
             underwater(s, 0.06);
             s.p.fillRect(s.area, QColor(0xF4, 0xEA, 0xD0, 150));
             place(s, alive(creatures::pteranodon(), tints::orange(), 0.62, 0.2, 0.12));
             props::fossilSlab(s, s.box(0.16, 0.36, 0.6, 0.4), creatures::archaeopteryx(), QColor(0xEE, 0xE2, 0xC4));
         }},
        {"sihetun_1", outside(lands::with(lands::jungle(), Volcano | Lake | Ferns, 0.5), {alive(creatures::sinosauropteryx(), {QColor(0xE0, 0x78, 0x30), QColor(0xFF, 0xF0, 0xE0), Qt::white, pal::bone}, 0.42, 0.62, 0.16)},
                               [](Stage &s) { props::fossilSlab(s, s.box(0.24, 0.66, 0.4, 0.22), creatures::sinosauropteryx(), QColor(0xB8, 0xB4, 0xAA)); })},
        {"flaming_cliffs_1", outside(lands::with(lands::redDesert(Sky::Sunset), Strata | Mesas, 0.5), {}, [](Stage &s) {
             props::vintageCar(s, 0.66, 0.7, 0.22);
             place(s, {people::scientist(people::Pose::Pointing), people::explorer(), 0.36, 0.72, 0.24});
             props::eggs(s, 0.47, 0.58, 0.03, 1, true);
         })},
        {"flaming_cliffs_2", outside(lands::with(lands::desert(), Mesas, 0.56), {alive(creatures::raptor(true), tints::orange(), 0.36, 0.7, 0.2), alive(creatures::triceratops(), tints::yellow(), 0.56, 0.7, 0.14, true)})},
        {"tendaguru_1a", outside(lands::with(lands::savanna(), Baobabs | Scrub, 0.56), {}, [](Stage &s) {
             for (int i = 0; i < 5; ++i) place(s, {people::scientist(people::Pose::Standing), people::explorer(), 0.2 + i * 0.12, 0.7 - i * 0.02, 0.14});
         })},
        {"tendaguru_1b", outside(lands::with(lands::forest(), Conifers, 0.56), {alive(creatures::brachiosaurus(), tints::orange(), 0.4, 0.7, 0.56)})},
        {"ischigualasto_1", outside(lands::moonValley(), {})},
        {"ischigualasto_2", outside(lands::with(lands::jungle(), Ferns | Horsetails, 0.56), {alive(creatures::raptor(false), tints::red(), 0.3, 0.72, 0.16), alive(creatures::raptor(false), tints::yellow(), 0.6, 0.7, 0.2, true)})},
        {"lark_quarry_1a", inside(Hall::Modern, true, {}, 3, [](Stage &s) { printsRock(s, s.box(0.04, 0.34, 0.86, 0.36), false, QColor(0xC8, 0x94, 0x6A)); })},
        {"lark_quarry_1b", outside(lands::with(lands::meadow(), Lake | Ferns, 0.34), {alive(creatures::compsognathus(), tints::yellow(), 0.3, 0.62, 0.1), alive(creatures::compsognathus(), tints::orange(), 0.5, 0.6, 0.1),
                                                                              alive(creatures::compsognathus(), tints::yellow(), 0.7, 0.64, 0.1)})},
        {"cal_orcko_1a", outside(lands::with(lands::meadow(), Scrub, 0.76), {}, [](Stage &s) {
             printsRock(s, s.box(0.06, 0.08, 0.84, 0.62), true, QColor(0x9A, 0x9C, 0x9E));
             visitors(s, 5, 0.76, 0.05, 0.2, 0.7);
         })},
        {"cal_orcko_1b", outside(lands::with(lands::meadow(), Lake, 0.4), {alive(creatures::apatosaurus(), tints::green(), 0.36, 0.66, 0.24), alive(creatures::tyrannosaurus(), tints::brown(), 0.72, 0.66, 0.2, true)})},
        {"cal_orcko_2", [](Stage &s) { printsRock(s, s.area, true, QColor(0x9A, 0x9C, 0x9E)); }},
        {"crystal_palace_1", outside(lands::with(lands::park(), Lake | Trees, 0.5), {statue(creatures::hadrosaur(), {}, 0.32, 0.66, 0.26), statue(creatures::tyrannosaurus(), {}, 0.64, 0.66, 0.28, true)})},
        {"crystal_palace_2", outside(lands::with(lands::park(), Lake | Trees, 0.5), {statue(creatures::ankylosaurus(), {}, 0.42, 0.68, 0.18)}, [](Stage &s) {
             for (int i = 0; i < 3; ++i) place(s, alive(creatures::bird(), tints::brown(), 0.66 + i * 0.06, 0.64, 0.04, true));
         })},
        {"cabazon_1", outside(lands::with(lands::desert(), Road | Mesas | Turbines, 0.56), {alive(creatures::apatosaurus(), tints::concrete(), 0.32, 0.7, 0.34), alive(creatures::tyrannosaurus(), tints::concrete(), 0.72, 0.7, 0.42, true)})},
        {"fumanya_1", outside(lands::with(lands::forest(), Conifers | Peaks, 0.74), {}, [](Stage &s) { printsRock(s, s.box(0.06, 0.1, 0.84, 0.62), true, QColor(0x8A, 0x8E, 0x92)); })},
        {"enciso_1", outside(lands::with(lands::meadow(), Village, 0.4), {}, [](Stage &s) {
             printsRock(s, s.box(0.04, 0.46, 0.9, 0.3), false, QColor(0xB8, 0xAC, 0x94));
             visitors(s, 3, 0.78, 0.14, 0.3, 0.7);
         })},
        {"enciso_2", outside(lands::with(lands::meadow(), Village, 0.5), {alive(creatures::apatosaurus(), tints::green(), 0.3, 0.7, 0.3), alive(creatures::tyrannosaurus(), tints::orange(), 0.7, 0.7, 0.3, true)})},
        {"dinosaur_park_rapid_city_1", outside(lands::with(lands::meadow(), City, 0.6), {alive(creatures::brachiosaurus(), tints::statueGreen(), 0.3, 0.7, 0.5), alive(creatures::triceratops(), tints::statueGreen(), 0.6, 0.7, 0.18, true),
                                                                                 alive(creatures::stegosaurus(), tints::statueGreen(), 0.8, 0.68, 0.16, true)})},
        {"dinosaur_valley_1", outside(lands::with(lands::park(), Trees, 0.4), {}, [](Stage &s) {
             scenery::water(s.p, s.rng, s.box(0, 0.44, 1, 0.3), QColor(0x6A, 0xB0, 0xC8));
             props::trail(s, QPointF(0.2, 0.48), QPointF(0.62, 0.72), 6, 0.08, false, QColor(0x2A, 0x5A, 0x7A));
             visitors(s, 3, 0.86, 0.14, 0.1, 0.6);
         })},
        {"dinosaur_valley_2", outside(lands::with(lands::park(), Trees, 0.56), {alive(creatures::apatosaurus(), tints::fibreglass(), 0.3, 0.7, 0.32), alive(creatures::tyrannosaurus(), tints::fibreglass(), 0.72, 0.7, 0.34, true)})},
        {"worlds_largest_dinosaur_1", outside(lands::with(lands::badlands(), Village | Scrub, 0.7), {alive(creatures::tyrannosaurus(), {QColor(0x8A, 0x9A, 0x6A), QColor(0xC8, 0xD0, 0xA8), QColor(0x5A, 0x6A, 0x4A), pal::bone}, 0.4, 0.74, 0.66)})},
        {"la_griega_1", outside(shoreNow, {}, [](Stage &s) {
             props::rockSurface(s, s.box(0, 0.6, 0.9, 0.4), QColor(0x9A, 0x94, 0x88));
             props::trail(s, QPointF(0.1, 0.66), QPointF(0.6, 0.9), 4, 0.14, true, QColor(0x6A, 0x64, 0x5A));
             place(s, {people::child(people::Pose::Waving), people::kid(), 0.36, 0.8, 0.14});
         })},
    };
    for (const auto &[name, recipe] : details)
        book[QString::fromLatin1(name)] = recipe;
}

} // namespace art::content
