#include "platform/map/Mercator.h"

#include <QLineF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace mercator;

TEST(Mercator, PlacesRoundTrip) {
    struct Case {
        GeoPosition geo;
        QPointF world;
    };
    const Case cases[] = {
        {{0, 0}, {0.5, 0.5}},
        {{0, -180}, {0, 0.5}},
        {{maxLatitude, 0}, {0.5, 0}},
        {{-maxLatitude, 90}, {0.75, 1}},
    };
    for (const Case &c : cases) {
        const QPointF w = toWorld(c.geo);
        EXPECT_NEAR(w.x(), c.world.x(), 1e-6) << c.geo.latitude << "," << c.geo.longitude;
        EXPECT_NEAR(w.y(), c.world.y(), 1e-6) << c.geo.latitude << "," << c.geo.longitude;
    }
    const GeoPosition madrid{40.4168, -3.7038};
    const GeoPosition back = toGeo(toWorld(madrid));
    EXPECT_NEAR(back.latitude, madrid.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, madrid.longitude, 1e-9);
    // Beyond the square world a latitude is held at its edge, never a NaN.
    EXPECT_NEAR(toWorld({90, 0}).y(), 0, 1e-6);
}

TEST(Mercator, ColumnsWrapAndRowsEnd) {
    struct Case {
        int column, zoom, wrapped;
    };
    for (const Case &c : {Case{0, 3, 0}, Case{8, 3, 0}, Case{-1, 3, 7}, Case{-9, 3, 7}, Case{17, 4, 1}})
        EXPECT_EQ(wrapColumn(c.column, c.zoom), c.wrapped) << c.column << " at " << c.zoom;
    EXPECT_TRUE(hasRow(0, 3));
    EXPECT_TRUE(hasRow(7, 3));
    EXPECT_FALSE(hasRow(8, 3));
    EXPECT_FALSE(hasRow(-1, 3));
}

TEST(Mercator, TilesCoveringAViewAcrossTheAntimeridian) {
    // Centred on the antimeridian near the top edge at level 3: columns come from both ends of the
    // world, rows never leave 0..7.
    const auto tiles = tilesCovering({0.0, 0.1}, 3, 3, QSizeF(1024, 768));
    ASSERT_FALSE(tiles.empty());
    bool west = false, east = false;
    for (const PlacedTile &t : tiles) {
        EXPECT_TRUE(hasRow(t.key.row, 3)) << t.key.row;
        EXPECT_GE(t.key.column, 0);
        EXPECT_LT(t.key.column, 8);
        west = west || t.key.column == 7;
        east = east || t.key.column == 0;
        // Tiles lie on the view.
        EXPECT_TRUE(t.rect.intersects(QRectF(0, 0, 1024, 768)));
    }
    EXPECT_TRUE(west && east);
    // Nearest to the view's centre first.
    EXPECT_TRUE(tiles.front().rect.contains(QPointF(512, 384)));
    const auto distance = [](const PlacedTile &t) {
        return QLineF(t.rect.center(), QPointF(512, 384)).length();
    };
    EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end(), [&](const PlacedTile &a, const PlacedTile &b) {
        return distance(a) < distance(b);
    }));
}

TEST(Mercator, ALowerLevelScaledUpCoversTheSameView) {
    // Level 4 drawn at zoom 4.5: each tile 362 px, fewer of them than at level 5.
    const auto lower = tilesCovering({0.3, 0.4}, 4.5, 4, QSizeF(1024, 768));
    const auto upper = tilesCovering({0.3, 0.4}, 4.5, 5, QSizeF(1024, 768));
    EXPECT_NEAR(lower.front().rect.width(), 256 * std::sqrt(2.0), 1e-6);
    EXPECT_LT(lower.size(), upper.size());
}
