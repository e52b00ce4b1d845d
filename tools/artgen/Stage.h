#pragma once

#include "Figure.h"
#include "Rng.h"
#include "Scenery.h"

#include <QPainter>
#include <QRectF>
#include <cstdint>

// A picture being composed: placement helpers in fractions of the picture, and the shared backdrops,
// actors and props of the content illustrations.
namespace art::stage {

struct Stage {
    QPainter &p;
    QRectF area;
    Rng rng;

    QPointF at(double fx, double fy) const {
        return {area.left() + fx * area.width(), area.top() + fy * area.height()};
    }
    double h(double f) const { return f * area.height(); }
    double w(double f) const { return f * area.width(); }
    QRectF box(double fx, double fy, double fw, double fh) const {
        return {at(fx, fy), QSizeF(w(fw), h(fh))};
    }
};

// How an animal appears: alive, as a mounted skeleton, as a statue or model, or as a flat shape.
enum class Look { Alive, Skeleton, Statue, Shadow };

struct Actor {
    Figure figure;
    Tint tint;
    double x;      // centre, fraction of the width
    double ground; // feet, fraction of the height
    double height; // fraction of the height
    bool faceLeft = false;
    Look look = Look::Alive;
    bool grounded = true; // casts a shadow on the ground (not when flying or swimming)
};

void place(Stage &s, const Actor &actor);
// A close view: a part of the figure (in its units) fitted into a box of the picture (fractions).
void closeUp(Stage &s, const Figure &figure, const Tint &tint, const QRectF &unitsPart, const QRectF &box,
             bool faceLeft = false);

// Landscapes: what the land holds besides its ground.
enum Feature : uint32_t {
    Volcano = 1u << 0,
    Palms = 1u << 1,
    Ferns = 1u << 2,
    Conifers = 1u << 3,
    Baobabs = 1u << 4,
    Hoodoos = 1u << 5,
    Mesas = 1u << 6,
    Strata = 1u << 7, // striped cliffs behind
    Sea = 1u << 8,
    Lake = 1u << 9,
    River = 1u << 10,
    Snow = 1u << 11,
    Mushrooms = 1u << 12, // mushroom-shaped rocks
    Scrub = 1u << 13,
    Village = 1u << 14,
    Turbines = 1u << 15,
    Road = 1u << 16,
    Mist = 1u << 17,
    City = 1u << 18,
    Peaks = 1u << 19,
    Trees = 1u << 20, // leafy park trees
    Horsetails = 1u << 21,
};

struct Land {
    scenery::Sky sky;
    QColor far;
    QColor near;
    QColor groundTop;
    QColor groundBottom;
    uint32_t features;
    double horizon = 0.6; // fraction of the height where the land meets the sky
};

namespace lands {
Land meadow(scenery::Sky sky = scenery::Sky::Day);
Land forest(scenery::Sky sky = scenery::Sky::Day);
Land jungle(scenery::Sky sky = scenery::Sky::Day);
Land desert(scenery::Sky sky = scenery::Sky::Day);
Land redDesert(scenery::Sky sky = scenery::Sky::Sunset);
Land badlands(scenery::Sky sky = scenery::Sky::Day);
Land canyon(scenery::Sky sky = scenery::Sky::Day);
Land coast(scenery::Sky sky = scenery::Sky::Day);
Land snow(scenery::Sky sky = scenery::Sky::Polar);
Land moonValley(scenery::Sky sky = scenery::Sky::Day);
Land savanna(scenery::Sky sky = scenery::Sky::Day);
Land outback(scenery::Sky sky = scenery::Sky::Day);
Land park(scenery::Sky sky = scenery::Sky::Day);
// The same land with other features and horizon.
Land with(Land land, uint32_t features, double horizon);
} // namespace lands

void landscape(Stage &s, const Land &land);
// Plants and grass in front of the actors.
void foreground(Stage &s, const Land &land);
void underwater(Stage &s, double surface);

// Museum interiors.
enum class Hall { Classic, Modern, Atrium, Dim, Rotunda };
void hall(Stage &s, Hall style, bool balcony);
void visitors(Stage &s, int count, double ground, double height, double from = 0.08, double to = 0.92);

} // namespace art::stage

namespace art::stage {
// Where a point of the actor's figure (in its units) lands in the picture.
QPointF unitsToPicture(const Stage &s, const Actor &actor, QPointF units);
} // namespace art::stage
