#include "platform/scene/Bitmap.h"

#include <QPainter>

Bitmap::Bitmap(Ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(Ptr<BitmapData> data) {
    if (data_ == data) return;
    data_ = std::move(data);
    contentChanged();
}

void Bitmap::setSmoothing(bool s) {
    if (smoothing_ == s) return;
    smoothing_ = s;
    invalidate();
}

// Pure translations are snapped to whole device pixels by the renderer, so the picture is blitted;
// resampling (and its smoothing) is only paid for when the transform scales or rotates.
void Bitmap::paint(QPainter &painter, double alpha) const {
    if (!data_ || data_->disposed()) return;
    painter.setOpacity(alpha);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          smoothing_ && painter.deviceTransform().type() > QTransform::TxTranslate);
    painter.drawImage(QPointF(0, 0), data_->image());
}

QRectF Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return QRectF(0, 0, data_->width(), data_->height());
}

QRectF Bitmap::opaqueArea() const {
    if (!data_ || data_->disposed()) return {};
    return QRectF(data_->opaqueArea());
}

bool Bitmap::hitsContent(QPointF p) const {
    return contentBounds().contains(p);
}
