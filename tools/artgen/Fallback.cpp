// A picture for a manifest row that has no recipe of its own yet, put together from words of its subject,
// so that a new row never leaves the app without its file.
#include "Content.h"

#include "Creatures.h"
#include "Props.h"

namespace art::content {

using namespace stage;

namespace {

struct Cast {
    const char *word;
    Figure (*make)();
    Tint (*tint)();
};

Figure featheredRaptor() {
    return creatures::raptor(true);
}

const Cast cast[] = {
    {"rex", creatures::tyrannosaurus, tints::green},
    {"stegosaur", creatures::stegosaurus, tints::blue},
    {"triceratops", creatures::triceratops, tints::orange},
    {"horned", creatures::triceratops, tints::orange},
    {"long-neck", creatures::brachiosaurus, tints::orange},
    {"sauropod", creatures::brachiosaurus, tints::orange},
    {"raptor", featheredRaptor, tints::teal},
    {"feather", featheredRaptor, tints::teal},
    {"pterosaur", creatures::pteranodon, tints::orange},
    {"armour", creatures::ankylosaurus, tints::yellow},
    {"duck-billed", creatures::hadrosaur, tints::green},
    {"bird", creatures::bird, tints::red},
};

bool has(const QString &subject, const char *word) {
    return subject.contains(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

Recipe fromSubject(const QString &subject) {
    const Cast *chosen = nullptr;
    for (const Cast &c : cast)
        if (!chosen && has(subject, c.word)) chosen = &c;
    const Figure figure = chosen ? chosen->make() : creatures::hadrosaur();
    const Tint tint = chosen ? chosen->tint() : tints::purple();
    if (has(subject, "footprint") || has(subject, "track"))
        return [](Stage &s) {
            props::rockSurface(s, s.area, QColor(0xC8, 0xBE, 0xA8));
            props::trail(s, QPointF(0.3, 0.85), QPointF(0.6, 0.2), 4, 0.2, false, QColor(0x6A, 0x5A, 0x44));
        };
    if (has(subject, "museum") || has(subject, "hall") || has(subject, "skeleton"))
        return [figure](Stage &s) {
            hall(s, Hall::Modern, false);
            place(s, {figure, {}, 0.46, 0.74, 0.4, false, Look::Skeleton});
            visitors(s, 3, 0.9, 0.16);
        };
    if (has(subject, "sea") || has(subject, "underwater"))
        return [](Stage &s) {
            underwater(s, 0.12);
            place(s, {creatures::plesiosaur(), tints::teal(), 0.45, 0.6, 0.3, false, Look::Alive, false});
        };
    return [figure, tint](Stage &s) {
        const Land land = lands::meadow();
        landscape(s, land);
        place(s, {figure, tint, 0.45, 0.86, 0.44});
        foreground(s, land);
    };
}

} // namespace art::content
