// The plates of the myths and truths: one illustration per question, 2048 x 1536 (the small copies use the
// same recipes). The bottom-right corner stays quiet: it becomes the puzzle's gap.
#include "Content.h"

#include "Creatures.h"
#include "Curves.h"
#include "Paint.h"
#include "Palette.h"
#include "People.h"
#include "Portraits.h"
#include "Props.h"

namespace art::content {

using namespace stage;
using scenery::Sky;

namespace {

Tint ginger() {
    return {QColor(0xE0, 0x78, 0x30), QColor(0xFF, 0xF0, 0xE0), Qt::white, pal::bone};
}
Tint pigeon() {
    return {QColor(0x8A, 0x96, 0xA8), QColor(0xC8, 0xD0, 0xDC), QColor(0x4E, 0x7A, 0x8A),
            QColor(0xE8, 0x9A, 0x8A)};
}
Tint sparrow() {
    return {QColor(0xA0, 0x6E, 0x44), QColor(0xF0, 0xDC, 0xC0), QColor(0x5A, 0x3A, 0x22),
            QColor(0xD8, 0xB0, 0x70)};
}
Tint magpie() {
    return {QColor(0x3A, 0x3C, 0x42), QColor(0xF0, 0xF0, 0xF0), QColor(0xC8, 0xC8, 0xC8),
            QColor(0xC0, 0x4A, 0x2A)};
}
Tint earlyHuman() {
    return {QColor(0x9A, 0x6A, 0x3E), QColor(0xC8, 0x8E, 0x66), QColor(0x3A, 0x2A, 0x1E),
            QColor(0x7A, 0x52, 0x2E)};
}
Tint grey() {
    return {QColor(0x8E, 0x92, 0x98), {}, {}, {}};
}

void rexAndHumans(Stage &s) {
    s.p.save();
    s.p.setClipRect(s.box(0, 0, 0.64, 1));
    Land past = lands::jungle(Sky::Sunset);
    past.horizon = 0.58;
    landscape(s, past);
    place(s, {creatures::tyrannosaurus(), tints::green(), 0.3, 0.84, 0.4});
    foreground(s, past);
    s.p.restore();
    s.p.save();
    s.p.setClipRect(s.box(0.64, 0, 0.36, 1));
    Land now = lands::savanna(Sky::Day);
    now.horizon = 0.58;
    landscape(s, now);
    props::campfire(s, 0.8, 0.74, 0.06);
    place(s, {people::child(people::Pose::Standing), earlyHuman(), 0.74, 0.76, 0.16});
    place(s, {people::child(people::Pose::Pointing), earlyHuman(), 0.86, 0.74, 0.22, true});
    place(s, {people::child(people::Pose::Waving), earlyHuman(), 0.92, 0.72, 0.12, true});
    s.p.restore();
    props::rockBand(s, 0.66, 0.07);
}

void birdsFamily(Stage &s) {
    Land land = lands::coast(Sky::Day);
    land.features = Sea | Trees;
    land.horizon = 0.6;
    landscape(s, land);
    props::branch(s, QPointF(-0.02, 0.68), QPointF(0.86, 0.62), 0.035);
    // Archaeopteryx was about the size of a pigeon: its body matches the pigeon's, its long tail
    // makes it look longer.
    place(s, {creatures::archaeopteryx(), tints::teal(), 0.25, 0.667, 0.2, false, Look::Alive, false});
    place(s, {creatures::bird(), pigeon(), 0.55, 0.647, 0.22, false, Look::Alive, false});
    place(s, {creatures::bird(), sparrow(), 0.74, 0.634, 0.13, false, Look::Alive, false});
    foreground(s, land);
}

void pterosaurOverSea(Stage &s) {
    Land land = lands::coast(Sky::Day);
    land.horizon = 0.52;
    landscape(s, land);
    place(s, {creatures::pteranodon(), tints::orange(), 0.82, 0.22, 0.06, true, Look::Alive, false});
    place(s, {creatures::pteranodon(), tints::orange(), 0.46, 0.42, 0.26, false, Look::Alive, false});
    place(s, {creatures::raptor(true), tints::blue(), 0.26, 0.86, 0.22});
    foreground(s, land);
}

void featheredForest(Stage &s) {
    Land land = lands::snow(Sky::Polar);
    land.groundTop = QColor(0xE8, 0xF0, 0xE4);
    land.groundBottom = QColor(0xA8, 0xC0, 0x9A);
    land.horizon = 0.56;
    landscape(s, land);
    place(s, {creatures::yutyrannus(), tints::brown(), 0.6, 0.76, 0.44, true});
    place(s, {creatures::sinosauropteryx(), ginger(), 0.3, 0.9, 0.16});
    foreground(s, land);
}

void rexLooking(Stage &s) {
    Land land = lands::jungle(Sky::Sunset);
    land.features = Palms | Ferns;
    land.horizon = 0.66;
    landscape(s, land);
    portraits::rexFace(s, QPointF(0.4, 0.44), 0.56);
    place(s, {creatures::mammal(), tints::brown(), 0.76, 0.82, 0.08, true});
    scenery::fern(s.p, s.at(0.72, 0.86), s.h(0.16), pal::leaf, -0.2);
    scenery::grass(s.p, s.rng, QRectF(s.at(0, 0.93), QSizeF(s.area.width(), s.h(0.05))), 30, pal::leafDark);
}

void asteroid(Stage &s) {
    Land land = lands::coast(Sky::Sunset);
    land.horizon = 0.55;
    landscape(s, land);
    scenery::meteor(s.p, s.at(0.4, 0.36), s.at(0.28, 0.56), s.h(0.055));
    place(s, {creatures::flyingBird(),
              {QColor(0x3A, 0x22, 0x2A), {}, {}, {}},
              0.6,
              0.3,
              0.03,
              false,
              Look::Shadow});
    place(s, {creatures::flyingBird(),
              {QColor(0x3A, 0x22, 0x2A), {}, {}, {}},
              0.68,
              0.26,
              0.025,
              false,
              Look::Shadow});
    place(s, {creatures::parasaurolophus(), tints::teal(), 0.24, 0.86, 0.32, true});
    place(s, {creatures::hadrosaur(), tints::green(), 0.5, 0.82, 0.28, true});
    place(s, {creatures::hadrosaur(), tints::yellow(), 0.72, 0.8, 0.2, true});
    foreground(s, land);
}

void sizeLineUp(Stage &s) {
    Land land = lands::meadow(Sky::Day);
    land.features = Ferns;
    land.horizon = 0.62;
    landscape(s, land);
    place(s, {creatures::titanosaur(), tints::grey(), 0.27, 0.84, 0.58});
    place(s, {creatures::triceratops(), tints::orange(), 0.6, 0.84, 0.2});
    place(s, {creatures::raptor(true), tints::blue(), 0.74, 0.84, 0.1});
    place(s, {creatures::microraptor(), magpie(), 0.81, 0.84, 0.05});
    props::flower(s, 0.88, 0.84, 0.06);
    place(s, {creatures::hummingbird(), tints::teal(), 0.875, 0.785, 0.014, true, Look::Alive, false});
    foreground(s, land);
}

void nestingColony(Stage &s) {
    Land land = lands::meadow(Sky::Day);
    land.features = Ferns | Scrub;
    land.horizon = 0.56;
    landscape(s, land);
    props::nest(s, 0.16, 0.66, 0.1, 3, 0);
    props::nest(s, 0.52, 0.64, 0.09, 3, 1);
    props::nest(s, 0.82, 0.66, 0.1, 4, 0);
    place(s, {creatures::hadrosaur(), tints::brown(), 0.34, 0.82, 0.42});
    props::nest(s, 0.62, 0.86, 0.28, 4, 3);
    foreground(s, land);
}

void stegosaurusBrain(Stage &s) {
    Land land = lands::meadow(Sky::Day);
    land.horizon = 0.58;
    landscape(s, land);
    const Actor stego{creatures::stegosaurus(), tints::blue(), 0.46, 0.84, 0.48};
    place(s, stego);
    // The windows stand clear of the animal, tied to the head and to the hips they show.
    portraits::callout(s, unitsToPicture(s, stego, QPointF(139, -31)), s.at(0.84, 0.4), 0.085, true);
    portraits::callout(s, unitsToPicture(s, stego, QPointF(66, -46)), s.at(0.2, 0.3), 0.085, false);
    foreground(s, land);
}

void seaReptiles(Stage &s) {
    underwater(s, 0.16);
    // A strip of shore far away above the water, a dinosaur on it.
    const QPainterPath shore =
        scenery::ridge(s.rng, s.box(0.55, 0.08, 0.45, 0.1), s.at(0, 0.162).y(), s.h(0.05), 2, false);
    fillVertical(s.p, shore, QColor(0x7A, 0xA8, 0x5A), QColor(0x4E, 0x7A, 0x3A));
    place(s, {creatures::brachiosaurus(),
              {QColor(0x3E, 0x5E, 0x3A), {}, {}, {}},
              0.8,
              0.155,
              0.07,
              false,
              Look::Shadow});
    place(s, {creatures::ammoniteShell(), tints::yellow(), 0.18, 0.84, 0.12, false, Look::Alive, false});
    place(s, {creatures::plesiosaur(), tints::teal(), 0.38, 0.52, 0.26, false, Look::Alive, false});
    place(s, {creatures::mosasaur(), tints::blue(), 0.56, 0.78, 0.2, true, Look::Alive, false});
}

void raptorSize(Stage &s) {
    Land land = lands::redDesert(Sky::Day);
    land.horizon = 0.56;
    landscape(s, land);
    place(s, {people::scientist(people::Pose::Standing), grey(), 0.56, 0.86, 0.6, false, Look::Shadow});
    place(s, {creatures::raptor(true), tints::orange(), 0.34, 0.86, 0.26});
    foreground(s, land);
}

void colourDetective(Stage &s) {
    Land land = lands::forest(Sky::Day);
    land.horizon = 0.62;
    landscape(s, land);
    portraits::featherUnderLens(s, QPointF(0.28, 0.42), 0.28);
    props::branch(s, QPointF(0.52, 0.66), QPointF(1.02, 0.6), 0.025);
    place(s, {creatures::anchiornis(), magpie(), 0.72, 0.645, 0.2, false, Look::Alive, false});
    foreground(s, land);
}

void antarcticForest(Stage &s) {
    Land land = lands::forest(Sky::Day);
    land.features = Conifers | Ferns | River | Mist;
    land.horizon = 0.56;
    landscape(s, land);
    place(s, {creatures::cryolophosaurus(), tints::yellow(), 0.42, 0.84, 0.44});
    foreground(s, land);
}

void footprintsToday(Stage &s) {
    Land land = lands::park(Sky::Day);
    land.horizon = 0.4;
    landscape(s, land);
    props::rockSurface(s, s.box(0, 0.46, 1, 0.56), QColor(0xC8, 0xBE, 0xA8));
    // Two trackways across the open rock, deep and dark, with the people beside them, not on them.
    const QColor print(0x6E, 0x5A, 0x44);
    props::trail(s, QPointF(0.3, 0.52), QPointF(0.12, 0.93), 5, 0.1, false, print);
    props::trail(s, QPointF(0.48, 0.5), QPointF(0.62, 0.9), 5, 0.1, true, print);
    props::ruler(s, QPointF(0.66, 0.6), QPointF(0.76, 0.57), 0.012);
    place(s, {people::scientist(people::Pose::Kneeling), people::explorer(), 0.84, 0.66, 0.22, true});
    place(s, {people::scientist(people::Pose::Standing),
              {pal::lightBlue, QColor(0xC8, 0x8E, 0x66), QColor(0xF4, 0xE0, 0xA0), pal::darkBlue},
              0.06,
              0.6,
              0.16});
    place(s, {people::scientist(people::Pose::Kneeling), people::kid(), 0.4, 0.58, 0.14, true});
}

void permianRiver(Stage &s) {
    Land land = lands::meadow(Sky::Day);
    land.features = River | Horsetails;
    land.groundTop = QColor(0x9C, 0xA8, 0x5A);
    land.horizon = 0.58;
    landscape(s, land);
    place(s, {creatures::dimetrodon(), tints::red(), 0.36, 0.86, 0.34});
    foreground(s, land);
}

void timeline(Stage &s) {
    Land land = lands::meadow(Sky::Day);
    land.features = Ferns;
    land.horizon = 0.5;
    landscape(s, land);
    props::milestones(
        s, {{0.16, 0.66}, {0.28, 0.8}, {0.4, 0.72}, {0.52, 0.84}, {0.64, 0.74}, {0.74, 0.68}, {0.8, 0.64}},
        0.03);
    for (const auto &[x, c] :
         {std::pair{0.16, QColor(0x9A, 0x7A, 0x6A)}, std::pair{0.76, QColor(0xB8, 0x9A, 0x6A)}})
        scenery::rock(s.p, s.rng, s.at(x, 0.68), s.w(0.1), c);
    place(s, {creatures::stegosaurus(), tints::blue(), 0.16, 0.62, 0.2});
    place(s, {creatures::tyrannosaurus(), tints::green(), 0.74, 0.62, 0.26, true});
    place(s, {people::child(people::Pose::Waving), people::kid(), 0.87, 0.64, 0.08, true});
    foreground(s, land);
}

} // namespace

void addPlates(Book &book) {
    book[QStringLiteral("pregunta_01")] = rexAndHumans;
    book[QStringLiteral("pregunta_02")] = birdsFamily;
    book[QStringLiteral("pregunta_03")] = pterosaurOverSea;
    book[QStringLiteral("pregunta_04")] = featheredForest;
    book[QStringLiteral("pregunta_05")] = rexLooking;
    book[QStringLiteral("pregunta_06")] = asteroid;
    book[QStringLiteral("pregunta_07")] = sizeLineUp;
    book[QStringLiteral("pregunta_08")] = nestingColony;
    book[QStringLiteral("pregunta_09")] = stegosaurusBrain;
    book[QStringLiteral("pregunta_10")] = seaReptiles;
    book[QStringLiteral("pregunta_11")] = raptorSize;
    book[QStringLiteral("pregunta_12")] = colourDetective;
    book[QStringLiteral("pregunta_13")] = antarcticForest;
    book[QStringLiteral("pregunta_14")] = footprintsToday;
    book[QStringLiteral("pregunta_15")] = permianRiver;
    book[QStringLiteral("pregunta_16")] = timeline;
}

} // namespace art::content
