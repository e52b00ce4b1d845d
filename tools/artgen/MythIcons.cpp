// The question list's icons (240 x 160): close views in the style of each plate.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"
#include "People.h"
#include "Portraits.h"
#include "Props.h"

#include <QPainter>

namespace art::content {

using namespace stage;
using scenery::Sky;

namespace {

void sky(Stage &s, Sky kind) {
    scenery::sky(s.p, s.area, kind);
}

void ground(Stage &s, double y, const QColor &top, const QColor &bottom) {
    scenery::ground(s.p, scenery::hills(s.rng, s.area, s.at(0, y).y(), s.h(0.02)), top, bottom);
}

void meadow(Stage &s, double y) {
    ground(s, y, QColor(0x9C, 0xCC, 0x52), QColor(0x4E, 0x8A, 0x34));
}

void iconRex(Stage &s) {
    sky(s, Sky::Sunset);
    meadow(s, 0.8);
    closeUp(s, creatures::tyrannosaurus(), tints::green(), QRectF(128, -118, 76, 76),
            QRectF(0, 0.05, 0.5, 0.95));
    props::rockBand(s, 0.56, 0.1);
    place(s, {people::child(people::Pose::Standing),
              {QColor(0x9A, 0x6A, 0x3E), QColor(0xC8, 0x8E, 0x66), QColor(0x3A, 0x2A, 0x1E),
               QColor(0x7A, 0x52, 0x2E)},
              0.82,
              1.3,
              1.1,
              true});
}

void iconBirds(Stage &s) {
    sky(s, Sky::Day);
    props::branch(s, QPointF(-0.05, 0.84), QPointF(1.05, 0.8), 0.07);
    place(s, {creatures::archaeopteryx(), tints::teal(), 0.32, 0.8, 0.62});
    place(s, {creatures::bird(),
              {QColor(0x8A, 0x96, 0xA8), QColor(0xC8, 0xD0, 0xDC), QColor(0x4E, 0x7A, 0x8A),
               QColor(0xE8, 0x9A, 0x8A)},
              0.76,
              0.78,
              0.56});
}

void iconPterosaur(Stage &s) {
    sky(s, Sky::Day);
    scenery::water(s.p, s.rng, s.box(0, 0.78, 1, 0.22), pal::sea);
    place(s, {creatures::pteranodon(), tints::orange(), 0.5, 0.78, 0.62, false, Look::Alive, false});
}

void iconSino(Stage &s) {
    sky(s, Sky::Polar);
    ground(s, 0.82, QColor(0xE8, 0xF0, 0xE4), QColor(0xA8, 0xC0, 0x9A));
    place(s, {creatures::sinosauropteryx(),
              {QColor(0xE0, 0x78, 0x30), QColor(0xFF, 0xF0, 0xE0), Qt::white, pal::bone},
              0.5,
              0.9,
              0.62});
}

void iconRexFace(Stage &s) {
    sky(s, Sky::Sunset);
    portraits::rexFace(s, QPointF(0.5, 0.5), 0.84);
}

void iconAsteroid(Stage &s) {
    sky(s, Sky::Sunset);
    scenery::water(s.p, s.rng, s.box(0, 0.72, 1, 0.28), pal::sea);
    scenery::meteor(s.p, s.at(0.62, 0.44), s.at(0.4, 0.72), s.h(0.09));
}

void iconSizes(Stage &s) {
    sky(s, Sky::Day);
    meadow(s, 0.86);
    // The foot of a giant: a pillar leg filling the left, a tiny bird beside it.
    const QPainterPath leg = smoothClosed(knots("0,0 90,0 100,60 96,150* -10,150*"), 0.6);
    QTransform t;
    t.translate(s.at(0.12, -0.02).x(), s.at(0.12, -0.02).y());
    t.scale(s.w(0.004), s.h(0.0062));
    const QPainterPath placed = t.map(leg);
    outline(s.p, placed, shade(QColor(0x8C, 0x94, 0x9A), -0.6), s.h(0.02));
    fillLit(s.p, placed, QColor(0x8C, 0x94, 0x9A));
    props::flower(s, 0.74, 0.9, 0.42);
    place(s, {creatures::hummingbird(), tints::teal(), 0.66, 0.5, 0.18, true, Look::Alive, false});
}

void iconNest(Stage &s) {
    sky(s, Sky::Day);
    meadow(s, 0.6);
    props::nest(s, 0.5, 0.9, 0.8, 3, 3);
}

void iconStego(Stage &s) {
    sky(s, Sky::Day);
    meadow(s, 0.84);
    place(s, {creatures::stegosaurus(), tints::blue(), 0.5, 0.92, 0.7});
}

void iconSea(Stage &s) {
    underwater(s, -0.1);
    place(s, {creatures::plesiosaur(), tints::teal(), 0.36, 0.5, 0.4, false, Look::Alive, false});
    place(s, {creatures::mosasaur(), tints::blue(), 0.6, 0.9, 0.32, true, Look::Alive, false});
}

void iconRaptorHead(Stage &s) {
    sky(s, Sky::Day);
    closeUp(s, creatures::raptor(true), tints::orange(), QRectF(96, -86, 70, 56),
            QRectF(0.05, 0.05, 0.9, 0.9));
}

void iconAnchiornis(Stage &s) {
    sky(s, Sky::Day);
    props::branch(s, QPointF(-0.05, 0.9), QPointF(1.05, 0.86), 0.08);
    place(s, {creatures::anchiornis(),
              {QColor(0x3A, 0x3C, 0x42), QColor(0xF0, 0xF0, 0xF0), QColor(0xC8, 0xC8, 0xC8),
               QColor(0xC0, 0x4A, 0x2A)},
              0.5,
              0.88,
              0.8});
}

void iconCryo(Stage &s) {
    sky(s, Sky::Day);
    closeUp(s, creatures::cryolophosaurus(), tints::yellow(), QRectF(128, -132, 76, 76),
            QRectF(0.1, 0.02, 0.8, 0.98));
}

void iconFootprint(Stage &s) {
    props::rockSurface(s, s.area, QColor(0xC8, 0xBE, 0xA8));
    props::trail(s, QPointF(0.5, 0.55), QPointF(0.5, 0.55), 1, 0.8, false, QColor(0x8A, 0x7A, 0x64));
}

void iconDimetrodon(Stage &s) {
    sky(s, Sky::Day);
    ground(s, 0.84, QColor(0x9C, 0xA8, 0x5A), QColor(0x5A, 0x6A, 0x30));
    place(s, {creatures::dimetrodon(), tints::red(), 0.5, 0.94, 0.8});
}

void iconBackToBack(Stage &s) {
    sky(s, Sky::Day);
    meadow(s, 0.84);
    place(s, {creatures::stegosaurus(), tints::blue(), 0.2, 0.9, 0.42, true});
    place(s, {creatures::tyrannosaurus(), tints::green(), 0.8, 0.9, 0.52});
    const QPointF c = s.at(0.5, 0.4);
    const double r = s.h(0.22);
    outline(s.p, circle(c, r), pal::darkBlue, r * 0.2);
    s.p.fillPath(circle(c, r), Qt::white);
    QPainterPath hands;
    hands.moveTo(c - QPointF(0, r * 0.7));
    hands.lineTo(c);
    hands.lineTo(c + QPointF(r * 0.5, 0));
    outline(s.p, hands, pal::dark, r * 0.14);
}

} // namespace

void addPlateIcons(Book &book) {
    const std::pair<const char *, Recipe> icons[] = {
        {"pregunta_01", iconRex},       {"pregunta_02", iconBirds},      {"pregunta_03", iconPterosaur},
        {"pregunta_04", iconSino},      {"pregunta_05", iconRexFace},    {"pregunta_06", iconAsteroid},
        {"pregunta_07", iconSizes},     {"pregunta_08", iconNest},       {"pregunta_09", iconStego},
        {"pregunta_10", iconSea},       {"pregunta_11", iconRaptorHead}, {"pregunta_12", iconAnchiornis},
        {"pregunta_13", iconCryo},      {"pregunta_14", iconFootprint},  {"pregunta_15", iconDimetrodon},
        {"pregunta_16", iconBackToBack}};
    for (const auto &[name, recipe] : icons)
        book[QString::fromLatin1(name)] = recipe;
}

} // namespace art::content
