#include "Geography.h"

#include "Curves.h"

#include <cmath>

namespace art::geography {

namespace {

using Ring = std::vector<QPointF>;

Ring ring(std::initializer_list<double> values) {
    Ring points;
    for (auto it = values.begin(); it != values.end(); it += 2)
        points.emplace_back(*it, *(it + 1));
    return points;
}

// Eurasia is one outline; Asia is what is left of it once Europe's outline is taken away.
const Ring eurasia =
    ring({-9,  37, -9,  43, -1,  46, -4,  48, 2,   51, 7,   54, 9,   57, 6,   59, 5,   62, 14,  67, 20,  70,
          30,  71, 42,  67, 55,  70, 70,  73, 80,  73, 100, 77, 112, 74, 130, 72, 140, 72, 160, 70, 175, 68,
          179, 66, 170, 60, 162, 58, 156, 51, 158, 57, 150, 59, 140, 58, 136, 54, 140, 48, 135, 43, 130, 42,
          127, 40, 126, 35, 121, 31, 122, 25, 117, 23, 110, 20, 108, 16, 109, 12, 105, 9,  101, 13, 100, 7,
          103, 2,  98,  8,  98,  15, 94,  18, 90,  22, 87,  21, 80,  15, 78,  8,  73,  18, 70,  22, 66,  25,
          58,  25, 56,  27, 52,  24, 50,  29, 48,  30, 44,  13, 43,  12, 40,  15, 35,  28, 34,  31, 36,  36,
          30,  37, 26,  40, 23,  38, 22,  37, 20,  40, 19,  42, 14,  45, 12,  44, 18,  40, 16,  38, 12,  42,
          9,   44, 4,   43, 0,   39, -2,  37, -6,  36});

const Ring europe =
    ring({-9, 37, -9, 43, -1, 46, -4, 48, 2,  51, 7,  54, 9,  57, 6,  59, 5,  62, 14, 67, 20, 70, 30, 71,
          42, 67, 55, 70, 62, 70, 60, 56, 58, 50, 52, 47, 46, 44, 40, 42, 29, 41, 26, 40, 23, 38, 22, 37,
          20, 40, 19, 42, 14, 45, 12, 44, 18, 40, 16, 38, 12, 42, 9,  44, 4,  43, 0,  39, -2, 37, -6, 36});

// Every outline of a continent, and whether Europe's outline is to be cut out of it.
struct Outlines {
    std::vector<Ring> rings;
    bool withoutEurope = false;
};

Outlines outlines(Continent continent) {
    switch (continent) {
    case Continent::NorthAmerica:
        return {
            {ring({-165, 68, -156, 71, -140, 70, -128, 70, -115, 68, -95,  72, -82,  70, -75,  62, -65,  60,
                   -60,  55, -56,  50, -66,  45, -70,  42, -76,  38, -76,  35, -81,  31, -80,  26, -82,  25,
                   -84,  30, -90,  29, -97,  27, -97,  22, -92,  18, -87,  21, -88,  16, -83,  10, -79,  8,
                   -86,  12, -92,  14, -100, 17, -106, 23, -110, 23, -112, 30, -117, 32, -121, 35, -124, 40,
                   -124, 47, -130, 54, -135, 58, -142, 60, -150, 60, -155, 58, -162, 55, -165, 60, -165, 64}),
             ring({-52, 60, -42, 60, -22, 70, -20, 80, -40, 83, -60, 80, -72, 77, -58, 70})}};
    case Continent::SouthAmerica:
        return {
            {ring({-80, 8,   -77, 9,   -72, 12,  -62, 10,  -52, 5,   -50, 0,   -35, -5,  -35, -8,  -39, -15,
                   -41, -22, -48, -26, -53, -34, -58, -38, -62, -40, -65, -45, -68, -50, -70, -55, -74, -52,
                   -73, -45, -72, -35, -71, -28, -70, -18, -76, -14, -81, -6,  -80, -2,  -78, 2})}};
    case Continent::Europe:
        return {{europe, ring({-5, 50, 1, 51, 2, 53, -3, 56, -2, 58, -5, 58, -6, 55, -3, 54, -5, 52}),
                 ring({-10, 52, -6, 52, -6, 55, -8, 55, -10, 54}),
                 ring({-24, 64, -14, 64, -14, 66, -22, 66})}};
    case Continent::Asia:
        return {{eurasia, ring({130, 31, 135, 34, 140, 35, 142, 39, 141, 43,
                                145, 44, 141, 45, 139, 40, 136, 36, 132, 34}),
                 ring({109, 1, 113, -3, 116, -4, 119, 1, 117, 6, 113, 3}),
                 ring({95, 5, 106, -6, 104, -5, 98, 2})},
                true};
    case Continent::Africa:
        return {{ring({-17, 21,  -16, 28,  -10, 30,  -9, 33,  -6, 35,  0,  36,  10, 37,  11, 33,  20,
                       31,  32,  31,  34,  28,  37,  22, 39,  16, 43,  12, 51,  12, 44,  2,  40,  -4,
                       40,  -10, 41,  -15, 35,  -22, 33, -27, 27, -34, 20, -35, 18, -31, 15, -26, 12,
                       -18, 12,  -6,  9,   -1,  9,   4,  4,   6,  -4,  5,  -8,  4,  -13, 8,  -17, 14}),
                 ring({44, -25, 47, -25, 50, -16, 49, -12, 44, -16})}};
    case Continent::Oceania:
        return {{ring({114, -22, 114, -34, 118, -35, 124, -33, 131, -31, 136, -35, 140,
                       -38, 147, -39, 150, -37, 153, -30, 153, -25, 146, -18, 142, -10,
                       141, -13, 136, -12, 132, -11, 129, -15, 125, -14, 121, -19}),
                 ring({172, -35, 178, -38, 176, -41, 172, -44, 167, -46, 171, -41}),
                 ring({131, -1, 141, -3, 150, -10, 143, -9, 138, -8, 132, -4})}};
    case Continent::Antarctica: {
        Ring coast;
        for (int lon = -180; lon <= 180; lon += 20)
            coast.emplace_back(lon, -70 - 4 * std::sin(lon * 0.07));
        coast.emplace_back(180, -90);
        coast.emplace_back(-180, -90);
        return {{coast}};
    }
    }
    return {};
}

template <typename Project> QPainterPath projected(Continent continent, Project project) {
    const Outlines o = outlines(continent);
    QPainterPath land;
    for (const Ring &r : o.rings)
        land.addPath(project(r));
    land.setFillRule(Qt::WindingFill);
    if (o.withoutEurope) land = land.subtracted(project(europe));
    return land;
}

QPainterPath flat(const Ring &lonLat, const QRectF &world) {
    std::vector<Knot> points;
    for (const QPointF &p : lonLat)
        points.push_back({QPointF(world.left() + (p.x() + 180) / 360 * world.width(),
                                  world.top() + (90 - p.y()) / 180 * world.height())});
    return smoothClosed(points, 0.5);
}

QPainterPath onGlobe(const Ring &lonLat, QPointF lonLat0, QPointF centre, double radius) {
    const double lon0 = lonLat0.x() * M_PI / 180;
    const double lat0 = lonLat0.y() * M_PI / 180;
    std::vector<Knot> points;
    for (const QPointF &p : lonLat) {
        const double lon = p.x() * M_PI / 180;
        const double lat = p.y() * M_PI / 180;
        double x = std::cos(lat) * std::sin(lon - lon0);
        double y = std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(lon - lon0);
        const double visible =
            std::sin(lat0) * std::sin(lat) + std::cos(lat0) * std::cos(lat) * std::cos(lon - lon0);
        if (visible < 0) {
            // Behind the globe: push the point out to the rim so the outline hugs the edge.
            const double length = std::hypot(x, y);
            if (length > 0) {
                x /= length;
                y /= length;
            }
        }
        points.push_back({centre + QPointF(x * radius, -y * radius)});
    }
    return smoothClosed(points, 0.5);
}

} // namespace

std::vector<Continent> allContinents() {
    return {Continent::NorthAmerica, Continent::SouthAmerica, Continent::Europe,    Continent::Asia,
            Continent::Africa,       Continent::Oceania,      Continent::Antarctica};
}

QPointF centreOf(Continent continent) {
    switch (continent) {
    case Continent::NorthAmerica:
        return {-95, 40};
    case Continent::SouthAmerica:
        return {-60, -15};
    case Continent::Europe:
        return {15, 50};
    case Continent::Asia:
        return {95, 35};
    case Continent::Africa:
        return {20, 5};
    case Continent::Oceania:
        return {140, -25};
    case Continent::Antarctica:
        return {0, -80};
    }
    return {};
}

QPainterPath landFlat(Continent continent, const QRectF &world) {
    return projected(continent, [&](const Ring &r) { return flat(r, world); });
}

QPainterPath landGlobe(Continent continent, QPointF lonLat0, QPointF centre, double radius) {
    return projected(continent, [&](const Ring &r) { return onGlobe(r, lonLat0, centre, radius); });
}

} // namespace art::geography
