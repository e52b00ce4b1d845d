#include "Creatures.h"

#include "Curves.h"
#include "Plumage.h"

#include <cmath>

namespace art::creatures {

namespace {

// Puts a piece into the layer that holds the body (the one after the far limbs).
void addToBody(Figure &f, Piece piece) {
    f.layers[1].push_back(std::move(piece));
}

void stripes(Figure &f, double from, double to, double top, double bottom, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = from + (to - from) * (i + 0.25) / count;
        const double w = (to - from) / count * 0.45;
        f.marks.push_back(roundedRect(QRectF(x, top, w, bottom - top), w / 2));
    }
}

} // namespace

Figure archaeopteryx() {
    Figure f = raptor(true);
    // Feathered wings held half open and a long bony tail with a feather on each side all along.
    f.layers.back().push_back(
        part("108,-58 124,-62 142,-52 150,-34* 138,-38 128,-30* 120,-40 110,-46", Tone::Accent));
    plumage::fan(f, f.layers.size() - 1,
                 {{112, -56}, {118, -54}, {124, -52}, {130, -49}, {136, -47}, {142, -44}}, 140, -9, 30, 9);
    addToBody(f, part("0,-52* 4,-60 20,-64 44,-64 60,-62 44,-54 20,-50", Tone::Accent));
    std::vector<QPointF> upper, lower;
    for (double x = 8; x <= 56; x += 8) {
        upper.emplace_back(x, -57 - x * 0.08);
        lower.emplace_back(x, -53 - x * 0.02);
    }
    plumage::fan(f, 1, upper, 215, 0, 16, 6);
    plumage::fan(f, 1, lower, 150, 0, 14, 6);
    f.marks.clear();
    return f;
}

Figure microraptor() {
    Figure f = raptor(true);
    // Four wings: long feathers on the arms and on the legs.
    f.layers.back().push_back(part("106,-60 124,-70 150,-64 166,-50* 144,-48 124,-42 110,-48", Tone::Accent));
    f.layers.front().push_back(part("72,-40 60,-30 44,-24* 58,-20 74,-24 82,-34", Tone::Accent));
    addToBody(f, part("84,-44 74,-30 60,-22* 76,-20 92,-28 96,-40", Tone::Accent));
    return f;
}

Figure anchiornis() {
    Figure f = archaeopteryx();
    addToBody(f, part("132,-80 136,-90 142,-86 146,-94 148,-80", Tone::Horn));
    stripes(f, 20, 90, -70, -40, 5);
    return f;
}

Figure sinosauropteryx() {
    Figure f = compsognathus();
    // A coat of short filaments from the neck to the tail's tip, and the ringed tail.
    addToBody(f, plumage::fringe({{2, -53},
                                  {28, -59},
                                  {58, -63},
                                  {80, -65},
                                  {100, -63},
                                  {112, -61},
                                  {120, -67},
                                  {126, -76},
                                  {132, -80}},
                                 4.5, 3.5));
    addToBody(f, plumage::fringe({{86, -44}, {62, -50}, {30, -52}, {4, -51}}, 4, 3.5));
    f.marks.clear();
    stripes(f, 2, 70, -70, -40, 7);
    return f;
}

Figure yutyrannus() {
    Figure f = tyrannosaurus();
    f.marks.clear();
    // A shaggy coat of long filaments along the back, the neck and under the tail.
    addToBody(
        f, plumage::fringe(
               {{2, -63}, {26, -73}, {58, -83}, {90, -91}, {114, -93}, {134, -89}, {146, -93}, {150, -104}},
               11, 7));
    addToBody(f, plumage::fringe({{94, -51}, {66, -57}, {36, -61}, {4, -62}}, 8, 7));
    addToBody(f, plumage::fringe({{150, -67}, {138, -55}, {118, -49}}, 7, 6));
    addToBody(f, part("150,-104 156,-116* 162,-108 168,-118* 174,-108", Tone::Accent));
    return f;
}

Figure cryolophosaurus() {
    Figure f = tyrannosaurus();
    // A fan-shaped crest standing across the head, above the eyes.
    f.layers.push_back(
        {part("160,-106 162,-118 166,-126* 170,-120 174,-128* 178,-120 182,-124* 182,-106", Tone::Accent)});
    return f;
}

Figure carnotaurus() {
    Figure f = tyrannosaurus();
    f.layers.push_back({part("164,-106 160,-118 156,-124* 168,-110", Tone::Horn),
                        part("176,-106 178,-120 176,-126* 184,-110", Tone::Horn)});
    return f;
}

Figure concavenator() {
    Figure f = tyrannosaurus();
    // The tall pointed hump over the hips.
    f.layers.insert(f.layers.begin() + 1, {part("92,-86 104,-112* 118,-88", Tone::Accent)});
    return f;
}

Figure titanosaur() {
    Figure f = apatosaurus();
    f.marks.push_back(blob("60,-60 70,-64 74,-56 64,-54"));
    return f;
}

Figure hummingbird() {
    Figure f = bird();
    f.layers.back().push_back(part("24,-40 36,-60 50,-66 44,-48 32,-36", Tone::Accent));
    return f;
}

Figure mammal() {
    Figure f;
    f.width = 80;
    f.height = 44;
    f.layers.push_back({part("22,-14 18,-4 14,0* 24,0* 28,-10", Tone::Far),
                        part("54,-14 52,-4 50,0* 60,0* 62,-12", Tone::Far)});
    f.layers.push_back(
        {part("0,-18* 10,-16 18,-22 34,-28 52,-28 64,-30 72,-28 80,-22* 74,-18 64,-16 52,-12 30,-10 16,-12"),
         part("60,-32 62,-40 68,-36 66,-30")});
    f.belly = blob("66,-20 56,-13 34,-11 48,-18");
    f.creases = {curve("79,-22 74,-21")};
    f.eyes = {QPointF(68, -25)};
    f.eyeRadius = 2.4;
    f.edge = 1.2;
    return f;
}

Figure groundSloth() {
    Figure f;
    f.width = 120;
    f.height = 150;
    f.layers.push_back({part("40,-60 50,-40 46,-4 52,0* 34,0* 34,-40", Tone::Far)});
    f.layers.push_back({part("0,-10* 20,-30 36,-70 48,-110 62,-132 78,-142 92,-138 98,-126 92,-112 80,-104 "
                             "76,-80 72,-50 64,-26 50,-12 24,-6"),
                        part("54,-60 70,-56 72,-30 70,-4 78,0* 56,0* 58,-30"),
                        part("80,-104 100,-96 110,-80* 104,-78 94,-88 78,-92")});
    f.belly = blob("76,-100 70,-60 56,-30 50,-70");
    f.eyes = {QPointF(86, -130)};
    f.eyeRadius = 3;
    return f;
}

Figure ammoniteShell() {
    Figure f;
    f.width = 80;
    f.height = 80;
    f.layers.push_back({{circle(QPointF(40, -40), 38), Tone::Base}});
    f.creases.push_back(spiral(QPointF(40, -40), 3, 33, 2.2));
    for (int i = 0; i < 14; ++i) {
        const double a = i / 14.0 * 2 * M_PI;
        f.creases.push_back(curve(QStringLiteral("%1,%2 %3,%4")
                                      .arg(40 + std::cos(a) * 24)
                                      .arg(-40 + std::sin(a) * 24)
                                      .arg(40 + std::cos(a) * 36)
                                      .arg(-40 + std::sin(a) * 36)
                                      .toLatin1()
                                      .data()));
    }
    f.edge = 1.6;
    return f;
}

} // namespace art::creatures
