#pragma once

#include <QTransform>
#include <cmath>

// A pure translation moved to whole device pixels, so pictures are blitted without resampling and
// edges stay sharp; any other transform is returned unchanged.
inline QTransform snapToDevicePixels(const QTransform &toDevice) {
    if (toDevice.type() > QTransform::TxTranslate) return toDevice;
    return QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()));
}
