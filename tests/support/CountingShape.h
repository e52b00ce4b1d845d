#pragma once

#include "platform/scene/Shape.h"

// A shape that counts how often it is painted.
class CountingShape : public Shape {
public:
    void paint(QPainter &painter, double alpha) const override {
        ++paints;
        Shape::paint(painter, alpha);
    }
    mutable int paints = 0;
};
