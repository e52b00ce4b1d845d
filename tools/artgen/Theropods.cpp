#include "Creatures.h"

#include "Curves.h"
#include "Plumage.h"

namespace art::creatures {

Figure tyrannosaurus() {
    Figure f;
    f.width = 200;
    f.height = 112;
    f.layers.push_back(
        {part("84,-70 104,-72 108,-52 102,-34 106,-12 114,-4 124,-2* 124,0* 94,0* 91,-10 86,-34 "
              "76,-54",
              Tone::Far),
         part("146,-64 154,-62 158,-56* 152,-55 148,-58", Tone::Far)});
    f.layers.push_back(
        {part("0,-62* 26,-72 58,-82 90,-90 114,-92 134,-88 146,-92 150,-104 166,-112 188,-108 "
              "199,-100* 200,-90 195,-82 180,-80 162,-76 150,-66 138,-54 116,-48 94,-50 66,-56 "
              "36,-60 14,-61"),
         part("92,-78 118,-84 128,-64 120,-42 124,-14 134,-5 146,-3* 146,0* 114,0* 110,-10 "
              "102,-36 90,-56")});
    f.layers.push_back({part("150,-68 160,-66 166,-60* 160,-58 155,-62 148,-63")});
    f.belly = blob("140,-80 162,-74 150,-60 128,-50 100,-52 116,-66");
    f.marks = {blob("60,-80 66,-88 70,-78"), blob("80,-86 86,-94 90,-84"), blob("100,-90 106,-98 110,-88")};
    f.creases = {curve("199,-90 186,-88 174,-90 168,-94"), curve("130,-4 130,0"), curve("138,-4 138,0")};
    f.eyes = {QPointF(172, -100)};
    f.eyeRadius = 4.6;
    return f;
}

Figure raptor(bool feathered) {
    Figure f;
    f.width = 164;
    f.height = 82;
    f.layers.push_back(
        {part("70,-52 86,-54 88,-42 82,-26 90,-6 100,-2* 100,0* 78,0* 76,-8 70,-26 66,-42", Tone::Far)});
    Layer body{part("0,-52* 28,-58 58,-62 80,-64 100,-62 112,-60 120,-66 126,-75 134,-80 146,-81 158,-76 "
                    "164,-72* 158,-68 146,-67 136,-66 130,-60 124,-50 106,-43 86,-43 62,-50 30,-52"),
               part("78,-56 98,-58 100,-44 94,-28 102,-6 112,-2* 112,0* 90,0* 88,-8 82,-26 74,-42")};
    if (feathered) {
        // A fan of tail feathers and a crest of fluff along the neck.
        body.push_back(part("0,-52* 10,-64 22,-66 34,-60 24,-54", Tone::Accent));
        body.push_back(part("112,-62 118,-72 126,-80 130,-74 122,-64", Tone::Accent));
    }
    f.layers.push_back(body);
    Layer arm{part("114,-52 124,-50 136,-42* 128,-40 116,-44")};
    if (feathered) arm.push_back(part("112,-54 122,-52 132,-44 136,-34* 126,-36 114,-42", Tone::Accent));
    f.layers.push_back(arm);
    f.belly = blob("126,-62 130,-56 120,-48 100,-44 84,-46 106,-54");
    if (feathered) {
        f.marks = {blob("46,-62 52,-66 56,-58"), blob("64,-64 70,-68 74,-60"), blob("82,-66 88,-70 92,-62")};
        // Fluff along the back and under the tail, a fan at the tail's end and feathers on the arm.
        f.layers[1].push_back(plumage::fringe(
            {{2, -53}, {28, -59}, {58, -63}, {80, -65}, {100, -63}, {112, -61}, {120, -67}, {126, -76}}, 6,
            5));
        f.layers[1].push_back(plumage::fringe({{62, -50}, {30, -52}, {4, -51}}, 5, 5));
        plumage::fan(f, 1, {{6, -54}, {5, -52}, {6, -50}}, 200, -20, 22, 9);
        plumage::fan(f, 2, {{116, -50}, {120, -48.5}, {124, -47}, {128, -45.5}, {132, -44}}, 135, -10, 18, 7);
    }
    f.creases = {curve("163,-71 150,-70 144,-72"), curve("98,-6 92,-10* 96,-3")};
    f.eyes = {QPointF(146, -76)};
    f.eyeRadius = 3.2;
    return f;
}

Figure compsognathus() {
    Figure f = raptor(false);
    f.marks = {blob("60,-62 64,-66 68,-58"), blob("78,-64 82,-68 86,-60")};
    return f;
}

Figure pachycephalosaurus() {
    Figure f;
    f.width = 150;
    f.height = 100;
    f.layers.push_back(
        {part("62,-58 82,-60 84,-42 78,-26 86,-6 96,-2* 96,0* 72,0* 70,-8 66,-26 58,-44", Tone::Far)});
    f.layers.push_back({part("0,-46* 30,-54 56,-64 78,-70 96,-70 110,-68 118,-72 130,-76 138,-72 140,-62 "
                             "134,-56 126,-52 114,-44 96,-36 76,-36 54,-42 26,-44"),
                        part("72,-62 94,-62 96,-44 90,-28 98,-6 108,-2* 108,0* 84,0* 82,-8 76,-28 68,-46")});
    // The domed skull, in the bone tone, with its knobs.
    f.layers.push_back({part("114,-78 118,-89 128,-93 138,-89 142,-79 136,-73 124,-72 116,-74", Tone::Horn)});
    f.layers.push_back({part("110,-56 120,-54 128,-46* 120,-44 110,-48")});
    f.belly = blob("118,-62 122,-54 104,-42 80,-38 96,-50");
    f.marks = {blob("40,-58 46,-62 50,-54"), blob("58,-64 64,-70 68,-62")};
    f.creases = {curve("139,-64 132,-62 126,-64")};
    f.eyes = {QPointF(130, -70)};
    f.eyeRadius = 3.6;
    return f;
}

Figure parasaurolophus() {
    Figure f;
    f.width = 170;
    f.height = 106;
    f.layers.push_back(
        {part("66,-62 86,-64 88,-44 82,-26 90,-6 100,-2* 100,0* 76,0* 74,-8 70,-26 62,-46", Tone::Far)});
    // The long hollow crest sweeps back from the top of the head.
    f.layers.push_back({part("122,-86 108,-96 92,-106* 98,-98 112,-86 120,-80", Tone::Accent)});
    f.layers.push_back(
        {part("0,-56* 30,-64 58,-72 82,-78 102,-74 116,-72 122,-82 134,-86 146,-80 156,-72 "
              "160,-66* 152,-62 138,-62 128,-58 118,-48 98,-40 76,-40 52,-48 26,-54"),
         part("76,-66 98,-66 100,-46 94,-28 102,-6 112,-2* 112,0* 88,0* 86,-8 80,-28 72,-48")});
    f.layers.push_back({part("116,-52 124,-40 128,-22 132,-8* 124,-8 120,-22 112,-40")});
    f.belly = blob("128,-62 118,-48 96,-42 80,-44 104,-56");
    f.marks = {blob("40,-66 48,-70 52,-62"), blob("60,-72 68,-76 72,-68"), blob("84,-76 90,-80 94,-72")};
    f.creases = {curve("159,-66 148,-66 140,-68")};
    f.eyes = {QPointF(138, -76)};
    f.eyeRadius = 3.6;
    return f;
}

Figure hadrosaur() {
    Figure f = parasaurolophus();
    f.layers.erase(f.layers.begin() + 1);
    return f;
}

Figure hatchling() {
    Figure f;
    f.width = 80;
    f.height = 64;
    f.layers.push_back({part("0,-20* 14,-26 30,-32 40,-42 44,-54 56,-62 70,-60 78,-52 78,-44 70,-40 58,-40 "
                             "54,-32 50,-18 44,-8 32,-6 18,-12"),
                        part("30,-18 42,-18 44,-6 48,-2* 48,0* 34,0* 34,-6")});
    f.belly = blob("52,-36 48,-20 40,-10 36,-24");
    f.creases = {curve("78,-46 70,-46 66,-48")};
    f.eyes = {QPointF(62, -52)};
    f.eyeRadius = 4.4;
    return f;
}

Figure bird() {
    Figure f;
    f.width = 70;
    f.height = 60;
    f.layers.push_back({part("30,-20 31,-6 26,-1* 34,-1* 35,-6 34,-20", Tone::Horn),
                        part("38,-20 39,-6 34,-1* 42,-1* 43,-6 42,-20", Tone::Horn)});
    f.layers.push_back({part("0,-34* 14,-30 24,-20 40,-16 52,-22 56,-34 58,-46 56,-54 50,-58 42,-56 40,-46 "
                             "30,-40 14,-38"),
                        part("56,-50 68,-48* 57,-44", Tone::Horn)});
    f.layers.push_back({part("20,-34 34,-38 44,-32 40,-24 28,-24", Tone::Accent)});
    f.belly = blob("42,-40 54,-34 50,-20 38,-18 34,-28");
    f.eyes = {QPointF(51, -50)};
    f.eyeRadius = 3;
    f.edge = 1.2;
    return f;
}

Figure flyingBird() {
    Figure f;
    f.width = 80;
    f.height = 40;
    f.layers.push_back({part("0,-34* 20,-28 34,-20 40,-16 46,-20 60,-28 80,-34* 62,-24 48,-12 40,-8 32,-12 "
                             "18,-24")});
    f.edge = 1.2;
    return f;
}

} // namespace art::creatures
