#pragma once

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Graphics.h"

// A leaf that draws vector graphics. Create with std::make_shared<Shape>().
class Shape : public DisplayObject {
public:
    Shape();
    Graphics &graphics() { return graphics_; }
    const Graphics &graphics() const { return graphics_; }

    void paint(QPainter &painter, double alpha) const override;
    QRectF contentBounds() const override { return graphics_.bounds(); }
    bool hitsContent(QPointF p) const override { return graphics_.contains(p); }

private:
    Graphics graphics_;
};
