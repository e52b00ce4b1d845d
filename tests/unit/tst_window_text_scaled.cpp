#include <QtGlobal>

// Every window of this program is scaled by 2: the application reads the factor when it starts,
// after this.
namespace {
constexpr double windowRatio = 2;
const bool scaledWindows = qputenv("QT_SCALE_FACTOR", "2");
} // namespace

#define WINDOW_TEXT_SUITE WindowTextScaledBy2
#include "unit/WindowTextTests.h"
