#pragma once

#include "Figure.h"

// People of the scenes, drawn with the figure tones as: Base shirt, Belly skin, Accent hat or hair,
// Horn trousers, Dark boots.
namespace art::people {

enum class Pose { Standing, Pointing, Kneeling, Waving };

Figure scientist(Pose pose);
Figure child(Pose pose);

Tint explorer(); // khaki field clothes and a sun hat
Tint kid();      // bright colours

} // namespace art::people
