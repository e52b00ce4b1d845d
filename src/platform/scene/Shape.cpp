#include "platform/scene/Shape.h"

Shape::Shape() : graphics_([this] { contentChanged(); }) {}

void Shape::paint(QPainter &painter, double alpha) const {
    graphics_.paint(painter, alpha);
}
