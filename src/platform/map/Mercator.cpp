/*
 * Converts between degrees, world fractions and pixels, and works out which tiles a view needs and
 * where each is drawn. The functions are pure and keep no state. The tile search measures the view
 * in tiles of the requested level, lays whole tiles over it, and wraps a column only in the key,
 * so a rectangle left of the map's edge keeps its place.
 */
#include "platform/map/Mercator.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace mercator {

QPointF toWorld(GeoPosition p) {
    // Without the clamp v would leave 0..1 near the poles. Longitude is not clamped: 190 gives u
    // of about 1.028.
    const double lat = std::clamp(p.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180.0;
    const double u = (p.longitude + 180.0) / 360.0;
    const double v = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0;
    return {u, v};
}

GeoPosition toGeo(QPointF world) {
    const double n = std::numbers::pi * (1.0 - 2.0 * world.y());
    return {std::atan(std::sinh(n)) * 180.0 / std::numbers::pi, world.x() * 360.0 - 180.0};
}

double worldPixels(double zoom) {
    return tileSize * std::exp2(zoom);
}

int wrapColumn(int column, int zoom) {
    const int n = 1 << zoom;
    // The remainder keeps the sign of the column: -1 at zoom 3 gives -1 % 8 = -1, which becomes 7.
    const int c = column % n;
    return c < 0 ? c + n : c;
}

bool hasRow(int row, int zoom) {
    return row >= 0 && row < (1 << zoom);
}

std::vector<PlacedTile> tilesCovering(QPointF centre, double zoom, int level, QSizeF size) {
    const double side = tileSize * std::exp2(zoom - level); // one tile of the level, in view pixels
    const double world = worldPixels(zoom);
    // The view's top-left corner in level-tile units.
    const double left = centre.x() * world / side - size.width() / 2 / side;
    const double top = centre.y() * world / side - size.height() / 2 / side;
    const int firstColumn = int(std::floor(left));
    // Taking 1 off the ceiling leaves out a tile that only touches the edge: 512 px centred on 0.5
    // at zoom and level 3 give left = 3, so columns 3 and 4.
    const int lastColumn = int(std::ceil(left + size.width() / side)) - 1;
    const int firstRow = std::max(0, int(std::floor(top)));
    const int lastRow = std::min((1 << level) - 1, int(std::ceil(top + size.height() / side)) - 1);
    // Every tile is placed from one origin, so neighbours stay exactly one side apart and round
    // to whole pixels alike.
    const double originX = (firstColumn - left) * side, originY = (firstRow - top) * side;
    std::vector<PlacedTile> tiles;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            tiles.push_back({{level, wrapColumn(column, level), row},
                             QRectF(originX + (column - firstColumn) * side,
                                    originY + (row - firstRow) * side, side, side)});
    const QPointF middle(size.width() / 2, size.height() / 2);
    std::stable_sort(tiles.begin(), tiles.end(), [middle](const PlacedTile &a, const PlacedTile &b) {
        const QPointF da = a.rect.center() - middle, db = b.rect.center() - middle;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return tiles;
}

} // namespace mercator
