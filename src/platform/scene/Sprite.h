#pragma once

#include "platform/scene/Container.h"
#include "platform/scene/Graphics.h"

#include <optional>

// A container with its own vector graphics drawn beneath its children. Create with
// std::make_shared<Sprite>().
class Sprite : public Container {
public:
    Sprite();
    Graphics &graphics() { return graphics_; }
    const Graphics &graphics() const { return graphics_; }

    // Follows the pointer that pressed it (keeping the offset of the press, or with its origin on the
    // pointer when lockCenter) until stopDrag; x and y stay inside `limits` (parent space; a zero
    // width or height pins that axis).
    void startDrag(bool lockCenter = false, std::optional<QRectF> limits = std::nullopt);
    void stopDrag();
    bool dragging() const;

    void paint(QPainter &painter, double alpha) const override;
    QRectF contentBounds() const override { return graphics_.bounds(); }
    bool hitsContent(QPointF p) const override { return graphics_.contains(p); }

private:
    Graphics graphics_;
};
