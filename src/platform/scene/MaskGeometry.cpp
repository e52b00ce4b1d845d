#include "platform/scene/MaskGeometry.h"

#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"

QPainterPath maskArea(const DisplayObject &mask) {
    if (const auto *shape = dynamic_cast<const Shape *>(&mask)) return shape->graphics().area();
    const auto *sprite = dynamic_cast<const Sprite *>(&mask);
    if (!sprite) return {};
    QPainterPath area = sprite->graphics().area();
    for (const auto &child : sprite->children())
        area.addPath(child->localTransform().map(maskArea(*child)));
    return area;
}
