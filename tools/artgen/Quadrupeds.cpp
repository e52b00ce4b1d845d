#include "Creatures.h"

#include "Curves.h"

#include <cmath>

namespace art::creatures {

namespace {

// A pillar leg from hip (x, top) to the ground, w wide, with a rounded foot.
Piece pillar(double x, double top, double w, Tone tone) {
    const std::vector<Knot> k{{{x, top}},           {{x + w, top + 2}},          {{x + w * 0.92, top * 0.45}},
                              {{x + w * 1.02, -3}}, {{x + w * 1.06, 0}, true},   {{x - w * 0.06, 0}, true},
                              {{x - w * 0.02, -3}}, {{x + w * 0.06, top * 0.45}}};
    return {smoothClosed(k), tone};
}

// A kite-shaped back plate standing on (x, y), leaning with the back's slope.
QPainterPath plate(double x, double y, double size, double lean) {
    const double tipX = x + lean * size;
    const std::vector<Knot> k{{{x - size * 0.55, y + 2}},
                              {{x - size * 0.5, y - size * 0.7}},
                              {{tipX, y - size * 1.5}, true},
                              {{x + size * 0.55, y - size * 0.6}},
                              {{x + size * 0.5, y + 2}}};
    return smoothClosed(k);
}

} // namespace

Figure brachiosaurus() {
    Figure f;
    f.width = 190;
    f.height = 150;
    f.layers.push_back({pillar(66, -64, 22, Tone::Far), pillar(120, -70, 22, Tone::Far)});
    f.layers.push_back(
        {part("0,-46* 30,-58 58,-72 84,-82 110,-86 130,-88 142,-96 150,-116 156,-134 164,-144 "
              "176,-148 186,-144 190,-138* 184,-133 172,-133 166,-124 162,-106 158,-90 154,-68 "
              "130,-52 102,-48 80,-52 54,-52 28,-48"),
         pillar(80, -66, 24, Tone::Base), pillar(134, -72, 24, Tone::Base)});
    f.belly = blob("150,-78 136,-58 104,-54 84,-58 110,-66");
    f.marks = {blob("80,-76 90,-80 94,-72 84,-70"), blob("100,-80 110,-84 114,-76 104,-74"),
               blob("120,-84 128,-88 132,-80 124,-78")};
    f.creases = {curve("189,-137 180,-136 174,-138")};
    f.eyes = {QPointF(174, -142)};
    f.eyeRadius = 3.4;
    return f;
}

Figure apatosaurus() {
    Figure f;
    f.width = 220;
    f.height = 96;
    f.layers.push_back({pillar(76, -50, 17, Tone::Far), pillar(126, -52, 17, Tone::Far)});
    f.layers.push_back({part("0,-34* 36,-48 66,-62 96,-72 122,-74 142,-70 162,-72 182,-80 198,-88 212,-88 "
                             "220,-82* 214,-77 200,-77 186,-70 166,-60 148,-52 124,-42 100,-40 76,-44 46,-44 "
                             "20,-38"),
                        pillar(88, -52, 19, Tone::Base), pillar(138, -54, 19, Tone::Base)});
    f.belly = blob("150,-56 132,-44 104,-42 84,-46 114,-54");
    f.marks = {blob("84,-68 94,-72 98,-64 88,-62"), blob("106,-72 116,-76 120,-68 110,-66"),
               blob("128,-72 136,-74 140,-66 132,-64")};
    f.creases = {curve("219,-81 210,-80 204,-82")};
    f.eyes = {QPointF(206, -84)};
    f.eyeRadius = 3;
    return f;
}

Figure triceratops() {
    Figure f;
    f.width = 172;
    f.height = 80;
    f.layers.push_back({pillar(36, -34, 15, Tone::Far), pillar(90, -30, 14, Tone::Far)});
    f.layers.push_back({part("0,-30* 22,-38 46,-52 80,-58 104,-54 118,-46 116,-32 104,-24 78,-20 50,-22 "
                             "24,-26"),
                        pillar(46, -36, 17, Tone::Base), pillar(100, -32, 16, Tone::Base)});
    // The frill fans out behind the head, scalloped along its rim.
    f.layers.push_back(
        {part("104,-46 100,-62 106,-76 118,-82 130,-80 136,-68 132,-54 122,-44", Tone::Accent)});
    f.layers.push_back({part("114,-54 130,-56 148,-46 158,-34* 148,-30 134,-30 120,-36 112,-44"),
                        part("150,-42 152,-50 156,-56* 154,-44", Tone::Horn),
                        part("130,-56 138,-62 152,-78* 140,-58", Tone::Horn),
                        part("122,-54 128,-62 138,-80* 132,-58", Tone::Horn)});
    f.belly = blob("116,-34 104,-24 76,-22 58,-26 90,-32");
    f.marks = {circle(QPointF(110, -72), 3.5), circle(QPointF(120, -76), 3.5),
               circle(QPointF(128, -68), 3.5)};
    f.creases = {curve("157,-35 148,-36 142,-38")};
    f.eyes = {QPointF(138, -46)};
    f.eyeRadius = 3.2;
    return f;
}

Figure stegosaurus() {
    Figure f;
    f.width = 180;
    f.height = 96;
    Layer plates;
    const struct {
        double x, y, size, lean;
    } spots[] = {{30, -42, 9, -0.3},  {46, -52, 13, -0.25}, {62, -60, 17, -0.15}, {80, -64, 19, 0},
                 {98, -60, 17, 0.15}, {114, -50, 13, 0.25}, {126, -40, 9, 0.3}};
    for (const auto &s : spots)
        plates.push_back({plate(s.x, s.y, s.size, s.lean), Tone::Accent});
    plates.push_back({blob("10,-38 4,-46 -4,-56* 8,-44"), Tone::Horn});
    plates.push_back({blob("18,-40 16,-50 12,-60* 22,-44"), Tone::Horn});
    f.layers.push_back(plates);
    f.layers.push_back({pillar(56, -40, 15, Tone::Far), pillar(108, -30, 12, Tone::Far)});
    f.layers.push_back({part("0,-36* 22,-42 46,-54 70,-62 90,-64 112,-56 128,-44 142,-36 154,-30 158,-26* "
                             "150,-22 138,-22 124,-24 106,-24 84,-22 60,-24 34,-32 16,-36"),
                        pillar(66, -44, 17, Tone::Base), pillar(116, -30, 14, Tone::Base)});
    f.belly = blob("120,-30 106,-24 80,-22 62,-26 92,-32");
    f.marks = {circle(QPointF(74, -52), 3), circle(QPointF(88, -54), 3), circle(QPointF(100, -48), 3)};
    f.creases = {curve("157,-27 150,-27 146,-29")};
    f.eyes = {QPointF(146, -32)};
    f.eyeRadius = 2.6;
    return f;
}

Figure ankylosaurus() {
    Figure f;
    f.width = 176;
    f.height = 60;
    f.layers.push_back({pillar(50, -24, 14, Tone::Far), pillar(104, -24, 14, Tone::Far)});
    Layer body{part("4,-26 16,-30 40,-34 64,-46 96,-50 122,-44 138,-38 152,-34 160,-28* 154,-20 140,-18 "
                    "120,-18 96,-14 64,-14 40,-20 16,-22"),
               part("0,-24 4,-34 14,-36 22,-30 20,-20 8,-16", Tone::Horn), pillar(58, -26, 16, Tone::Base),
               pillar(112, -26, 16, Tone::Base)};
    // Side spikes along the flank.
    for (int i = 0; i < 5; ++i) {
        const double x = 56 + i * 16;
        const double y = -30 - std::sin((i + 0.5) / 5.0 * M_PI) * 6;
        body.push_back({polygonPath({{x - 5, y}, {x, y - 11}, {x + 5, y}}), Tone::Horn});
    }
    f.layers.push_back(body);
    for (int i = 0; i < 4; ++i)
        f.marks.push_back(ellipse(QPointF(68 + i * 16, -42 - std::sin((i + 0.5) / 4.0 * M_PI) * 3), 5, 3));
    f.belly = blob("130,-24 110,-18 80,-16 60,-18 96,-24");
    f.creases = {curve("159,-28 152,-27 148,-29")};
    f.eyes = {QPointF(148, -33)};
    f.eyeRadius = 2.6;
    return f;
}

} // namespace art::creatures
