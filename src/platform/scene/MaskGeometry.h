#pragma once

#include <QPainterPath>

class DisplayObject;

// The area a mask object covers, in its own coordinates: the fills of its graphics and of its
// descendants' graphics.
QPainterPath maskArea(const DisplayObject &mask);
