#pragma once

#include <QPainterPath>
#include <QRectF>
#include <vector>

// Rough, friendly outlines of the continents, in degrees of longitude and latitude.
namespace art::geography {

enum class Continent { NorthAmerica, SouthAmerica, Europe, Asia, Africa, Oceania, Antarctica };

std::vector<Continent> allContinents();
QPointF centreOf(Continent continent); // lon/lat the globe icons turn to

// The continent's land on a plate carree map: longitude -180..180 across the rectangle, latitude 90..-90
// down.
QPainterPath landFlat(Continent continent, const QRectF &world);
// The continent's land on a globe seen from above (lon0, lat0); the far side is cut off at the rim.
QPainterPath landGlobe(Continent continent, QPointF lonLat0, QPointF centre, double radius);

} // namespace art::geography
