#pragma once

#include "Stage.h"

// Museum buildings seen from the front, for the site list cards and the outside views.
namespace art::stage {

struct Building {
    double x;      // centre, fraction of the width
    double ground; // fraction of the height
    double width;  // fraction of the width
    double height; // fraction of the height (walls, without towers or dome)
    QColor wall;
    QColor roof;
    int columns = 0;      // a portico of columns across the front
    bool towers = false;  // two towers at the ends
    bool dome = false;    // a glass dome on top
    bool glass = false;   // a glass front instead of windows
    bool stairs = false;  // a wide stairway up to the door
    bool banner = false;  // a banner with a dinosaur skeleton on the front
    double atrium = 0;    // a tall glass hall with a skeleton inside, centred at this fraction of the wall
    bool statues = false; // animal sculptures along the roof line
};

void building(Stage &s, const Building &b);
// A building shaped like a giant three-toed footprint, seen from above at an angle.
void footprintBuilding(Stage &s, double x, double ground, double width);
// The arch of a theme park entrance.
void parkGate(Stage &s, double x, double ground, double width);

} // namespace art::stage
