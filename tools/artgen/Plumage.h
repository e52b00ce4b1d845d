#pragma once

#include "Figure.h"

#include <vector>

// Feathers for the figures: fringes of fluff along an outline, single pointed feathers, wings and
// tail fans, all in the figure's own units, so they read as feathers even at icon size.
namespace art::plumage {

// Tufts along a line of the outline, each sticking out `length` to the left of the direction of
// travel (up, when the line runs to the right), leaning back like combed fluff.
Piece fringe(const std::vector<QPointF> &line, double length, double spacing, Tone tone = Tone::Base);

// A pointed feather from its root to its tip, `width` across at the widest.
Piece feather(QPointF root, QPointF tip, double width, Tone tone = Tone::Accent);

// Feathers fanned from the points of `roots`, each pointing along `direction` (degrees, 0 = right,
// 90 = down) turned by `spread` from one feather to the next, with their shafts as creases.
void fan(Figure &figure, size_t layer, const std::vector<QPointF> &roots, double direction, double spread,
         double length, double width, Tone tone = Tone::Accent);

} // namespace art::plumage
