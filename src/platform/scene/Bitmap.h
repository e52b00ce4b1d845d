#pragma once

#include "platform/scene/BitmapData.h"
#include "platform/scene/DisplayObject.h"

// A leaf that shows a BitmapData at its pixel size (scaled by its transform). Hit by its rectangle.
// Create with std::make_shared<Bitmap>(data).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(Ptr<BitmapData> data = nullptr, bool smoothing = true);
    const Ptr<BitmapData> &bitmapData() const { return data_; }
    void setBitmapData(Ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    void paint(QPainter &painter, double alpha) const override;
    QRectF contentBounds() const override;
    QRectF opaqueArea() const override;
    bool hitsContent(QPointF p) const override;

private:
    Ptr<BitmapData> data_;
    bool smoothing_;
};
