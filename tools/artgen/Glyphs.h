#pragma once

#include <QPainterPath>
#include <QRectF>

// Pictograms as fillable shapes in a 100 x 100 box; fitted to a picture with place().
namespace art::glyphs {

QPainterPath place(const QPainterPath &glyph, const QRectF &box);
// The glyph flipped left to right within its box.
QPainterPath mirrored(const QPainterPath &glyph);

// Controls.
QPainterPath gear();
QPainterPath eye();
QPainterPath listLines();
QPainterPath replay();
QPainterPath arrow(); // pointing right
QPainterPath cross();
QPainterPath puzzlePiece();
QPainterPath speaker();
QPainterPath soundWaves();
QPainterPath funnel();
QPainterPath chevron(); // pointing down
QPainterPath magnifier();
QPainterPath pin();     // map pin with a hole
QPainterPath warning(); // triangle with an exclamation mark cut out
QPainterPath infoMark();

// Themes.
QPainterPath footprint();
QPainterPath bone();
QPainterPath ammonite();
QPainterPath museum();
QPainterPath pickaxe();
QPainterPath brush();
QPainterPath camera();
QPainterPath clapperboard();
QPainterPath glasses3d();
QPainterPath tablet();
QPainterPath theatreMask();
QPainterPath star();
QPainterPath globe();
QPainterPath houses();
QPainterPath person();
QPainterPath floorPlan();
QPainterPath feather();
QPainterPath bulb();
QPainterPath newspaper();
QPainterPath egg();
QPainterPath brain();

} // namespace art::glyphs
