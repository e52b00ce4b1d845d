#pragma once

#include <QRect>
#include <QTransform>
#include <cmath>

// A pure translation moved to whole device pixels, so pictures are blitted without resampling and
// edges stay sharp; any other transform is returned unchanged.
inline QTransform snapToDevicePixels(const QTransform &toDevice) {
    if (toDevice.type() > QTransform::TxTranslate) return toDevice;
    return QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()));
}

// The whole pixels inside `area`.
inline QRect pixelsInside(const QRectF &area) {
    const QPoint topLeft(int(std::ceil(area.left())), int(std::ceil(area.top())));
    const QPoint bottomRight(int(std::floor(area.right())), int(std::floor(area.bottom())));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}
