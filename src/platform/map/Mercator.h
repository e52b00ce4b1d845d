#pragma once

#include <QPointF>
#include <QRectF>
#include <QtGlobal>
#include <vector>

// A place on the globe, in degrees.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// Spherical (web) Mercator. World coordinates are fractions of the whole map: u grows eastwards
// from longitude -180 (0) to 180 (1), v southwards from the top edge (0, latitude about 85.05)
// to the bottom edge (1). At zoom z the world is 256 x 2^z pixels wide and high.
namespace mercator {

constexpr int tileSize = 256;
constexpr double maxLatitude = 85.05112878; // where the square world ends

QPointF toWorld(GeoPosition p);
GeoPosition toGeo(QPointF world);
double worldPixels(double zoom); // the world's side in pixels at a (fractional) zoom

struct TileKey {
    int zoom = 0, column = 0, row = 0;
    friend bool operator==(const TileKey &, const TileKey &) = default;
};
inline size_t qHash(const TileKey &k, size_t seed = 0) {
    return ::qHash((quint64(k.zoom) << 48) ^ (quint64(quint32(k.column)) << 24) ^ quint64(quint32(k.row)),
                   seed);
}

// Columns wrap around the globe: any whole column is brought into 0 .. 2^z - 1.
int wrapColumn(int column, int zoom);
// Rows outside 0 .. 2^z - 1 have no tile.
bool hasRow(int row, int zoom);

// A tile of a view, placed where it is drawn: `key` is the tile to fetch (column wrapped), the
// rectangle the place in view pixels (a column left of the antimeridian keeps its own place).
struct PlacedTile {
    TileKey key;
    QRectF rect;
};

// The tiles of level `level` that cover a view of `size` pixels centred on the world point `centre`
// at `zoom` (the level's tiles scaled by 2^(zoom - level)), nearest to the view's centre first.
std::vector<PlacedTile> tilesCovering(QPointF centre, double zoom, int level, QSizeF size);

} // namespace mercator
