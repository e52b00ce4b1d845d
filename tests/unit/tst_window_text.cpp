/*
 * Builds the shared window text tests for unscaled windows, ratio 1.
 */
namespace {
constexpr double windowRatio = 1;
}

#define WINDOW_TEXT_SUITE WindowText
#include "unit/WindowTextTests.h"
