// The site list cards (240 x 180): the place at a glance. The top-left corner stays calm for the sponsor
// star.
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

const QColor terracotta(0xD8, 0x9A, 0x7A);
const QColor stoneWall(0xD8, 0xD0, 0xBC);
const QColor whiteWall(0xF2, 0xF0, 0xEA);
const QColor sandstone(0xE0, 0xC0, 0x8A);
const QColor brick(0xB8, 0x5A, 0x3E);
const QColor slate(0x5A, 0x62, 0x6A);
const QColor tiles(0xC0, 0x5A, 0x3A);

// A museum card: the land, the building, what stands in front of it.
Recipe museum(Land land, Building b, std::function<void(Stage &)> front = {}) {
    return [land, b, front](Stage &s) {
        landscape(s, land);
        building(s, b);
        if (front) front(s);
        foreground(s, land);
    };
}

Recipe outdoors(Land land, std::function<void(Stage &)> extra) {
    return [land, extra](Stage &s) {
        landscape(s, land);
        extra(s);
        foreground(s, land);
    };
}

void printsWall(Stage &s, const QRectF &wall, bool round) {
    props::rockSurface(s, wall, QColor(0x9A, 0x9C, 0x9E));
    props::trail(s, QPointF(wall.left() / s.area.width() + 0.05, wall.bottom() / s.area.height() - 0.08),
                 QPointF(wall.right() / s.area.width() - 0.08, wall.top() / s.area.height() + 0.1), 5, 0.13,
                 round, QColor(0x4A, 0x4C, 0x50));
}

// A grassy headland above the sea.
Land greenHillBySea() {
    Land land = lands::with(lands::coast(), Sea, 0.42);
    land.groundTop = QColor(0x8C, 0xC8, 0x5A);
    land.groundBottom = QColor(0x4E, 0x8A, 0x34);
    return land;
}

// A garden tree standing in front of a building.
void gardenTree(Stage &s, double x, double ground, double height) {
    const double h = s.h(height);
    const QPointF foot = s.at(x, ground);
    fillVertical(s.p,
                 roundedRect(QRectF(foot - QPointF(h * 0.05, h * 0.55), QSizeF(h * 0.1, h * 0.55)), h * 0.03),
                 QColor(0x8A, 0x64, 0x44), QColor(0x5A, 0x40, 0x2A));
    scenery::bush(s.p, s.rng, foot - QPointF(0, h * 0.45), h * 0.62, QColor(0x4E, 0x8E, 0x3A));
}

} // namespace

void addSiteCards(Book &book) {
    const std::pair<const char *, Recipe> cards[] = {
        {"nhm_londres", museum(lands::park(), {.x = 0.56,
                                               .ground = 0.84,
                                               .width = 0.66,
                                               .height = 0.3,
                                               .wall = terracotta,
                                               .roof = slate,
                                               .towers = true,
                                               .banner = true})},
        {"amnh_nueva_york", museum(lands::with(lands::park(), Trees, 0.62), {.x = 0.56,
                                                                             .ground = 0.84,
                                                                             .width = 0.78,
                                                                             .height = 0.34,
                                                                             .wall = stoneWall,
                                                                             .roof = slate,
                                                                             .columns = 4,
                                                                             .stairs = true,
                                                                             .atrium = 0.14})},
        {"field_chicago",
         museum(lands::with(lands::coast(), Sea | City, 0.5), {.x = 0.56,
                                                               .ground = 0.86,
                                                               .width = 0.74,
                                                               .height = 0.3,
                                                               .wall = whiteWall,
                                                               .roof = QColor(0xC8, 0xC4, 0xBC),
                                                               .columns = 6,
                                                               .stairs = true})},
        {"tyrrell_drumheller", museum(lands::badlands(), {.x = 0.58,
                                                          .ground = 0.86,
                                                          .width = 0.7,
                                                          .height = 0.16,
                                                          .wall = QColor(0xB8, 0xA8, 0x90),
                                                          .roof = QColor(0x6A, 0x5E, 0x50),
                                                          .glass = true})},
        {"naturkunde_berlin", museum(lands::park(), {.x = 0.5,
                                                     .ground = 0.84,
                                                     .width = 0.96,
                                                     .height = 0.3,
                                                     .wall = QColor(0xE4, 0xD8, 0xC0),
                                                     .roof = slate,
                                                     .atrium = 0.5})},
        {"paleontologie_paris", museum(lands::park(),
                                       {.x = 0.5,
                                        .ground = 0.84,
                                        .width = 0.52,
                                        .height = 0.34,
                                        .wall = QColor(0xC8, 0x78, 0x58),
                                        .roof = QColor(0xD8, 0xD0, 0xBC),
                                        .columns = 0},
                                       [](Stage &s) {
                                           gardenTree(s, 0.14, 0.9, 0.44);
                                           gardenTree(s, 0.86, 0.9, 0.4);
                                       })},
        {"mncn_madrid", museum(lands::park(),
                               {.x = 0.5,
                                .ground = 0.8,
                                .width = 0.9,
                                .height = 0.26,
                                .wall = brick,
                                .roof = slate,
                                .dome = true},
                               [](Stage &s) {
                                   for (int i = 0; i < 4; ++i)
                                       gardenTree(s, 0.14 + i * 0.24, 0.94, 0.2);
                               })},
        {"bruselas", museum(lands::park(),
                            {.x = 0.56,
                             .ground = 0.84,
                             .width = 0.7,
                             .height = 0.36,
                             .wall = QColor(0xC8, 0xCC, 0xD0),
                             .roof = slate,
                             .glass = true},
                            [](Stage &s) {
                                place(s, {creatures::hadrosaur(),
                                          {QColor(0x2A, 0x3A, 0x4A), {}, {}, {}},
                                          0.56,
                                          0.82,
                                          0.2,
                                          false,
                                          Look::Shadow});
                            })},
        {"beijing", museum(lands::park(),
                           {.x = 0.6,
                            .ground = 0.8,
                            .width = 0.7,
                            .height = 0.3,
                            .wall = QColor(0xE8, 0xDC, 0xC4),
                            .roof = QColor(0x3A, 0x6A, 0x5A),
                            .columns = 4,
                            .stairs = true},
                           [](Stage &s) {
                               place(s, {creatures::apatosaurus(), {}, 0.3, 0.95, 0.22, false, Look::Statue});
                           })},
        {"macn_buenos_aires", museum(lands::park(), {.x = 0.56,
                                                     .ground = 0.84,
                                                     .width = 0.78,
                                                     .height = 0.32,
                                                     .wall = sandstone,
                                                     .roof = slate,
                                                     .columns = 6,
                                                     .statues = true})},
        {"iziko_ciudad_del_cabo", museum(lands::with(lands::park(), Trees | Mesas, 0.62), {.x = 0.56,
                                                                                           .ground = 0.86,
                                                                                           .width = 0.72,
                                                                                           .height = 0.28,
                                                                                           .wall = whiteWall,
                                                                                           .roof = slate,
                                                                                           .columns = 4})},
        {"australian_museum_sidney", museum(lands::with(lands::park(), City, 0.62), {.x = 0.5,
                                                                                     .ground = 0.84,
                                                                                     .width = 0.6,
                                                                                     .height = 0.42,
                                                                                     .wall = sandstone,
                                                                                     .roof = slate,
                                                                                     .columns = 6})},
        {"muja_colunga", outdoors(greenHillBySea(), [](Stage &s) { footprintBuilding(s, 0.58, 0.86, 0.6); })},
        {"dinopolis_teruel",
         museum(lands::with(lands::desert(), Scrub, 0.62),
                {.x = 0.62,
                 .ground = 0.8,
                 .width = 0.5,
                 .height = 0.22,
                 .wall = QColor(0xE8, 0xE8, 0xEE),
                 .roof = pal::lightBlue,
                 .glass = true},
                [](Stage &s) {
                    parkGate(s, 0.36, 0.92, 0.4);
                    place(s, {creatures::tyrannosaurus(), tints::green(), 0.8, 0.94, 0.36, true});
                })},
        {"mupa_cuenca", museum(lands::with(lands::desert(), Village | Scrub, 0.6),
                               {.x = 0.5,
                                .ground = 0.86,
                                .width = 0.5,
                                .height = 0.2,
                                .wall = whiteWall,
                                .roof = QColor(0x8A, 0x8E, 0x92),
                                .glass = true},
                               [](Stage &s) {
                                   place(s, {creatures::concavenator(), tints::orange(), 0.8, 0.94, 0.26});
                               })},
        {"salas_infantes",
         museum(lands::with(lands::meadow(), Village, 0.6), {.x = 0.56,
                                                             .ground = 0.84,
                                                             .width = 0.6,
                                                             .height = 0.3,
                                                             .wall = QColor(0xC8, 0xB4, 0x8C),
                                                             .roof = tiles,
                                                             .banner = true})},
        {"lourinha",
         museum(lands::with(lands::coast(), Sea, 0.54),
                {.x = 0.5, .ground = 0.84, .width = 0.56, .height = 0.26, .wall = whiteWall, .roof = tiles},
                [](Stage &s) { props::eggs(s, 0.84, 0.92, 0.22, 3, true); })},
        {"dinosaur_provincial_park",
         outdoors(lands::with(lands::badlands(), Strata | Hoodoos | River, 0.5), [](Stage &) {})},
        {"hell_creek_jordan",
         outdoors(lands::with(lands::badlands(), Strata | Scrub, 0.56),
                  [](Stage &s) { props::tent(s, 0.66, 0.72, 0.16, QColor(0xE8, 0xE0, 0xC8)); })},
        {"ghost_ranch", outdoors(lands::canyon(), [](Stage &) {})},
        {"dinosaur_national_monument",
         outdoors(lands::with(lands::canyon(), Scrub, 0.6),
                  [](Stage &s) {
                      props::rockSurface(s, s.box(0.22, 0.3, 0.56, 0.56), QColor(0xC8, 0x9A, 0x6A));
                      for (int i = 0; i < 5; ++i)
                          props::boneInRock(s, 0.3 + i * 0.1, 0.44 + (i % 2) * 0.16, 0.12, i * 40.0);
                      props::glassCase(s, s.box(0.18, 0.3, 0.64, 0.56));
                  })},
        {"las_hoyas", outdoors(lands::with(lands::forest(), Conifers | Strata, 0.56),
                               [](Stage &s) {
                                   place(s, {people::scientist(people::Pose::Kneeling), people::explorer(),
                                             0.5, 0.9, 0.26});
                                   place(s, {people::scientist(people::Pose::Kneeling), people::kid(), 0.76,
                                             0.88, 0.22, true});
                               })},
        {"solnhofen", outdoors(lands::with(lands::meadow(), Conifers, 0.5),
                               [](Stage &s) {
                                   for (int i = 0; i < 7; ++i)
                                       props::rockSurface(
                                           s, s.box(0.12 + i * 0.02, 0.54 + i * 0.055, 0.76 - i * 0.04, 0.05),
                                           QColor(0xEE, 0xE2, 0xC4));
                               })},
        {"sihetun", museum(lands::with(lands::badlands(), Scrub, 0.56), {.x = 0.56,
                                                                         .ground = 0.84,
                                                                         .width = 0.54,
                                                                         .height = 0.18,
                                                                         .wall = QColor(0xB0, 0xB4, 0xB8),
                                                                         .roof = slate,
                                                                         .glass = true})},
        {"flaming_cliffs",
         outdoors(lands::with(lands::redDesert(Sky::Sunset), Strata | Mesas, 0.56), [](Stage &) {})},
        {"tendaguru", outdoors(lands::with(lands::savanna(), Baobabs | Scrub, 0.58), [](Stage &) {})},
        {"ischigualasto", outdoors(lands::moonValley(), [](Stage &) {})},
        {"lark_quarry", museum(lands::with(lands::outback(), Scrub, 0.58), {.x = 0.56,
                                                                            .ground = 0.84,
                                                                            .width = 0.7,
                                                                            .height = 0.16,
                                                                            .wall = QColor(0xB8, 0xA0, 0x80),
                                                                            .roof = QColor(0x8A, 0x8E, 0x92),
                                                                            .glass = true})},
        {"cal_orcko", outdoors(lands::with(lands::meadow(), Scrub, 0.7),
                               [](Stage &s) { printsWall(s, s.box(0.14, 0.1, 0.86, 0.66), false); })},
        {"crystal_palace",
         outdoors(lands::with(lands::park(), Lake | Trees, 0.56),
                  [](Stage &s) {
                      place(s, {creatures::hadrosaur(), {}, 0.34, 0.74, 0.2, false, Look::Statue});
                      place(s, {creatures::tyrannosaurus(), {}, 0.66, 0.74, 0.22, true, Look::Statue});
                  })},
        {"cabazon",
         outdoors(lands::with(lands::desert(), Road | Mesas | Turbines, 0.6),
                  [](Stage &s) {
                      place(s, {creatures::apatosaurus(), tints::concrete(), 0.3, 0.86, 0.34});
                      place(s, {creatures::tyrannosaurus(), tints::concrete(), 0.78, 0.86, 0.4, true});
                  })},
        {"fumanya", outdoors(lands::with(lands::forest(), Conifers, 0.7),
                             [](Stage &s) { printsWall(s, s.box(0.1, 0.14, 0.8, 0.66), true); })},
        {"enciso",
         outdoors(lands::with(lands::meadow(), Village, 0.5),
                  [](Stage &s) {
                      place(s, {creatures::apatosaurus(), tints::green(), 0.3, 0.86, 0.3});
                      place(s, {creatures::tyrannosaurus(), tints::orange(), 0.74, 0.88, 0.3, true});
                  })},
        {"dinosaur_park_rapid_city",
         outdoors(lands::with(lands::meadow(), City, 0.66),
                  [](Stage &s) {
                      place(s, {creatures::brachiosaurus(), tints::statueGreen(), 0.36, 0.86, 0.46});
                      place(s, {creatures::triceratops(), tints::statueGreen(), 0.76, 0.88, 0.2, true});
                  })},
        {"dinosaur_valley", outdoors(lands::with(lands::park(), Trees | River, 0.46),
                                     [](Stage &s) {
                                         props::trail(s, QPointF(0.3, 0.62), QPointF(0.6, 0.84), 4, 0.14,
                                                      false, QColor(0x2A, 0x4A, 0x6A));
                                     })},
        {"worlds_largest_dinosaur", outdoors(lands::with(lands::badlands(), Village | Scrub, 0.7),
                                             [](Stage &s) {
                                                 place(s,
                                                       {creatures::tyrannosaurus(),
                                                        {QColor(0x8A, 0x9A, 0x6A), QColor(0xC8, 0xD0, 0xA8),
                                                         QColor(0x5A, 0x6A, 0x4A), pal::bone},
                                                        0.5,
                                                        0.94,
                                                        0.8});
                                             })},
        {"la_griega", outdoors(lands::with(lands::coast(), Sea, 0.4),
                               [](Stage &s) {
                                   props::rockSurface(s, s.box(0.3, 0.62, 0.7, 0.38),
                                                      QColor(0x9A, 0x94, 0x88));
                                   props::trail(s, QPointF(0.42, 0.68), QPointF(0.86, 0.92), 4, 0.1, true,
                                                QColor(0x6A, 0x64, 0x5A));
                               })},
    };
    for (const auto &[name, recipe] : cards)
        book[QString::fromLatin1(name)] = recipe;
}

} // namespace art::content
