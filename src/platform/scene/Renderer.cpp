#include "scene/Renderer.h"

#include "scene/MaskGeometry.h"
#include "scene/PixelSnap.h"
#include "scene/Stage.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

struct Pass {
    QPainter &painter;
    QTransform stageToDevice;
    QTransform deviceToWorld; // undoes the painter's own device scaling (a window's pixel ratio)
    QRectF deviceRect;
};

void intersectClip(Pass &pass, const DisplayObject &o, const QTransform &toDevice) {
    QPainter &painter = pass.painter;
    if (o.clipRect()) {
        painter.setWorldTransform(snapToDevicePixels(toDevice) * pass.deviceToWorld);
        painter.setClipRect(*o.clipRect(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (o.mask()) {
        painter.setWorldTransform(o.maskToStage() * pass.stageToDevice * pass.deviceToWorld);
        painter.setClipPath(maskArea(*o.mask()), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
}

void drawTree(Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha) {
    if (!o.visible() || o.isMask()) return;
    const double alpha = parentAlpha * o.alpha();
    if (alpha <= 0) return;
    const QTransform toDevice = o.localTransform() * parentToDevice;
    if (!toDevice.mapRect(o.localBounds()).intersects(pass.deviceRect)) return;
    const bool clips = o.clipRect() || o.mask();
    if (clips) {
        pass.painter.save();
        intersectClip(pass, o, toDevice);
    }
    pass.painter.setWorldTransform(snapToDevicePixels(toDevice) * pass.deviceToWorld);
    o.paint(pass.painter, alpha);
    if (o.isContainer())
        for (const auto &child : static_cast<const Container &>(o).children())
            drawTree(pass, *child, toDevice, alpha);
    if (clips) pass.painter.restore();
}

} // namespace

void renderTree(const Stage &stage, QPainter &painter) {
    const QPaintDevice *device = painter.device();
    const double ratio = device->devicePixelRatioF();
    const QTransform stageToDevice = painter.deviceTransform();
    Pass pass{painter, stageToDevice, stageToDevice.inverted() * painter.worldTransform(),
              QRectF(0, 0, device->width() * ratio, device->height() * ratio)};
    drawTree(pass, stage, stageToDevice, 1.0);
}
