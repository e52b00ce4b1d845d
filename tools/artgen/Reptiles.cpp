#include "Creatures.h"

#include "Curves.h"

namespace art::creatures {

Figure pteranodon() {
    Figure f;
    f.width = 200;
    f.height = 70;
    f.layers.push_back(
        {part("96,-40 70,-50 36,-62 0,-70* 26,-54 54,-42 80,-32 100,-30 120,-32 146,-42 174,-54 "
              "200,-70* 164,-62 130,-50 104,-40",
              Tone::Accent)});
    f.layers.push_back({part("84,-36 100,-42 118,-40 124,-34 110,-28 92,-28"),
                        part("116,-42 126,-46 150,-42* 126,-36"), part("114,-44 100,-56* 112,-50 120,-44")});
    f.creases = {curve("150,-42 130,-40")};
    f.eyes = {QPointF(120, -42)};
    f.eyeRadius = 2.2;
    f.edge = 1.3;
    return f;
}

Figure plesiosaur() {
    Figure f;
    f.width = 200;
    f.height = 64;
    f.layers.push_back({part("96,-30 110,-20 122,-4* 104,-14 88,-26", Tone::Far),
                        part("44,-26 48,-14 40,-2* 34,-16 36,-26", Tone::Far)});
    f.layers.push_back({part("0,-34* 30,-40 60,-46 84,-46 108,-44 136,-50 158,-56 172,-60 184,-58 "
                             "190,-54* 182,-51 168,-51 152,-46 122,-36 90,-22 60,-22 28,-30"),
                        part("100,-32 118,-24 132,-8* 110,-16 92,-28"),
                        part("52,-28 58,-14 52,-2* 44,-16 44,-28")});
    f.belly = blob("130,-40 110,-30 84,-24 62,-26 96,-34");
    f.creases = {curve("189,-54 182,-53 178,-54")};
    f.eyes = {QPointF(178, -56)};
    f.eyeRadius = 2.6;
    return f;
}

Figure mosasaur() {
    Figure f;
    f.width = 220;
    f.height = 60;
    f.layers.push_back({part("120,-26 128,-12 138,-2* 122,-10 110,-22", Tone::Far)});
    f.layers.push_back({part("0,-52* 10,-40 22,-34 50,-38 90,-44 130,-46 160,-44 186,-42 206,-40 220,-36* "
                             "206,-30 186,-30 170,-26 140,-22 100,-20 60,-22 28,-24 10,-16 0,-8* 8,-24"),
                        part("136,-26 146,-12 156,-2* 138,-10 126,-22"),
                        part("60,-24 64,-12 58,-2* 50,-12 50,-22")});
    f.belly = blob("180,-32 150,-24 110,-22 80,-22 120,-32");
    f.creases = {curve("219,-36 196,-35 184,-38"), curve("206,-35 204,-32* 200,-36 198,-32* 194,-36")};
    f.eyes = {QPointF(192, -42)};
    f.eyeRadius = 2.6;
    return f;
}

Figure dimetrodon() {
    Figure f;
    f.width = 170;
    f.height = 84;
    // The tall sail rides the back on long spines.
    f.layers.push_back({part("42,-26 50,-56 64,-78 84,-84 104,-76 116,-54 120,-28", Tone::Accent)});
    f.layers.push_back({part("50,-18 40,-10 34,-2* 46,-2* 52,-8 60,-14", Tone::Far),
                        part("110,-20 102,-10 98,-2* 110,-2* 114,-10 120,-18", Tone::Far)});
    f.layers.push_back({part("0,-12* 30,-18 60,-26 96,-30 120,-30 138,-30 156,-28 166,-22* 160,-16 144,-14 "
                             "124,-14 96,-12 60,-12 30,-10"),
                        part("62,-16 52,-8 48,-2* 60,-2* 66,-8 74,-14"),
                        part("122,-18 114,-8 112,-2* 124,-2* 128,-8 134,-16")});
    for (int i = 0; i < 6; ++i) {
        const double x = 54 + i * 11.5;
        f.creases.push_back(
            curve(QStringLiteral("%1,-30 %2,-70").arg(x).arg(x + (i - 2.5) * 3).toLatin1().data()));
    }
    f.belly = blob("130,-18 100,-14 70,-14 96,-20");
    f.creases.push_back(curve("165,-22 156,-21 150,-23"));
    f.eyes = {QPointF(150, -26)};
    f.eyeRadius = 2.6;
    return f;
}

} // namespace art::creatures
