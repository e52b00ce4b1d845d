#pragma once

#include "Stage.h"

// Close views that the side-on figures cannot give.
namespace art::stage::portraits {

// A T. rex head seen from the front, both eyes looking ahead; size is the head's width (fraction of the
// height).
void rexFace(Stage &s, QPointF centre, double size);
// A microscope's round view of a fossil feather with its tiny pigment packets.
void featherUnderLens(Stage &s, QPointF centre, double radius);
// A round cut-away window into an animal, with a brain or an empty canal inside.
void cutaway(Stage &s, QPointF centre, double radius, bool brain);
// A cutaway window at `centre`, tied by a line to the small ring it magnifies at `from` (pixels), so
// the window never hides the part of the body it explains.
void callout(Stage &s, QPointF from, QPointF centre, double radius, bool brain);

} // namespace art::stage::portraits
