#include "platform/scene/Renderer.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/MaskGeometry.h"
#include "platform/scene/PixelSnap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

unsigned pixelEpoch = 0;

// A picture covers at most this many screens, and all pictures of a stage at most that many.
constexpr double maxPictureScreens = 2;
constexpr double maxCacheScreens = 3;
// A bitmap drawn at its pixel size draws from its own pixels as fast as from a picture of it, so a
// subtree of a few such bitmaps and nothing else gets no picture: it would only hold a second copy
// of their pixels. Nor does a subtree whose first part is an opaque bitmap covering most of it
// (a background with a few things over it): a picture would copy the background; below the
// background nothing is hidden whose drawing a picture could save.
constexpr int bitmapsWithoutPicture = 4;
constexpr int partsOverABackground = 32;
constexpr double backgroundShare = 0.75;

struct Pass {
    QPainter &painter;
    QTransform stageToDevice;
    QTransform deviceToWorld; // undoes the painter's own device scaling (a window's pixel ratio)
    QRectF deviceRect;
    RenderCache *cache; // none while drawing into a picture
};

void drawTree(Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha);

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

void drawContent(Pass &pass, const DisplayObject &o, const QTransform &toDevice, double alpha) {
    pass.painter.setWorldTransform(snapToDevicePixels(toDevice) * pass.deviceToWorld);
    o.paint(pass.painter, alpha);
    if (o.isContainer())
        for (const auto &child : static_cast<const Container &>(o).children())
            drawTree(pass, *child, toDevice, alpha);
}

// A picture cannot follow a mask that lives outside the subtree (it does not move with it).
bool masksStayInside(const Container &root, const DisplayObject &o) {
    if (&o != &root && o.mask() && o.mask()->parent() && !root.contains(o.mask().get())) return false;
    if (!o.isContainer()) return true;
    for (const auto &child : static_cast<const Container &>(o).children())
        if (!masksStayInside(root, *child)) return false;
    return true;
}

// What drawing a subtree directly takes, in the order it is drawn.
struct DirectDrawing {
    int parts = 0;
    int bitmaps = 0;
    bool onlyBlits = true;     // nothing but bitmaps blitted at their pixel size (a scaled one is resampled)
    double backgroundArea = 0; // device area of the first part, when it is an opaque blitted bitmap
};

void measure(const DisplayObject &o, const QTransform &toDevice, DirectDrawing &d) {
    if (o.isMask() || !o.visible() || d.parts > partsOverABackground) return;
    if (const auto *bitmap = dynamic_cast<const Bitmap *>(&o)) {
        const bool blit = toDevice.type() <= QTransform::TxTranslate;
        d.onlyBlits = d.onlyBlits && blit;
        if (d.parts++ == 0 && blit && bitmap->bitmapData() && !bitmap->bitmapData()->transparent() &&
            o.alpha() == 1) {
            const QRectF area = toDevice.mapRect(bitmap->contentBounds());
            d.backgroundArea = area.width() * area.height();
        }
        ++d.bitmaps;
        return;
    }
    const Graphics *graphics = nullptr;
    if (const auto *shape = dynamic_cast<const Shape *>(&o)) graphics = &shape->graphics();
    if (const auto *sprite = dynamic_cast<const Sprite *>(&o)) graphics = &sprite->graphics();
    if (graphics ? graphics->hasInk() : !o.isContainer()) {
        ++d.parts;
        d.onlyBlits = false;
    }
    if (!o.isContainer()) return;
    for (const auto &child : static_cast<const Container &>(o).children())
        measure(*child, child->localTransform() * toDevice, d);
}

bool worthAPicture(const Container &o, const QTransform &toDevice, double pictureArea) {
    DirectDrawing d;
    measure(o, toDevice, d);
    if (d.onlyBlits && d.bitmaps <= bitmapsWithoutPicture) return false;
    return d.parts > partsOverABackground || d.backgroundArea < backgroundShare * pictureArea;
}

bool makePicture(Pass &pass, const Container &o, const QTransform &toDevice, RenderCache::Entry &e) {
    const QRectF area = toDevice.mapRect(o.localBounds());
    const QPoint topLeft(int(std::floor(area.left())), int(std::floor(area.top())));
    const QSize size(int(std::ceil(area.right())) - topLeft.x(), int(std::ceil(area.bottom())) - topLeft.y());
    const double screen = pass.deviceRect.width() * pass.deviceRect.height();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isEmpty() || pixels > maxPictureScreens * screen ||
        pass.cache->pixels + pixels > maxCacheScreens * screen || !masksStayInside(o, o) ||
        !worthAPicture(o, toDevice, double(pixels)))
        return false;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QTransform shift = QTransform::fromTranslate(-topLeft.x(), -topLeft.y());
    Pass inner{painter, pass.stageToDevice * shift, QTransform(), QRectF(picture.rect()), nullptr};
    drawContent(inner, o, toDevice * shift, 1.0);
    painter.end();
    e.picture = std::move(picture);
    e.origin = toDevice.map(QPointF(0, 0));
    e.topLeft = topLeft;
    pass.cache->pixels += pixels;
    return true;
}

void forget(RenderCache &cache, RenderCache::Entry &e) {
    cache.pixels -= qint64(e.picture.width()) * e.picture.height();
    e.picture = QImage();
}

// Whether the object was drawn from its picture. The root and rotated or mirrored objects are
// always drawn directly.
bool drawFromPicture(Pass &pass, const DisplayObject &o, const QTransform &toDevice) {
    if (!o.isContainer() || !o.parent()) return false;
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    if (linear.type() > QTransform::TxScale || linear.m11() <= 0 || linear.m22() <= 0) return false;
    RenderCache &cache = *pass.cache;
    RenderCache::Entry &e = cache.entries[&o];
    const bool same = e.object.lock().get() == &o && e.version == o.renderVersion() &&
                      e.epoch == pixelEpoch && e.linear == linear;
    if (!same) {
        forget(cache, e);
        e = RenderCache::Entry();
        e.object = o.weak_from_this();
        e.version = o.renderVersion();
        e.epoch = pixelEpoch;
        e.linear = linear;
        e.seen = cache.drawing;
        return false;
    }
    const bool seenLastTime = e.seen == cache.drawing - 1;
    e.seen = cache.drawing;
    if (e.picture.isNull() &&
        !(seenLastTime && makePicture(pass, static_cast<const Container &>(o), toDevice, e)))
        return false;
    const QPointF moved = toDevice.map(QPointF(0, 0)) - e.origin;
    const QPoint at = e.topLeft + QPoint(qRound(moved.x()), qRound(moved.y()));
    pass.painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * pass.deviceToWorld);
    pass.painter.setOpacity(1);
    pass.painter.drawImage(QPointF(0, 0), e.picture);
    return true;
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
    // A picture holds its subtree at full opacity: translucent subtrees keep their per-object alpha.
    if (!(pass.cache && alpha == 1 && drawFromPicture(pass, o, toDevice)))
        drawContent(pass, o, toDevice, alpha);
    if (clips) pass.painter.restore();
}

} // namespace

void renderTree(const Stage &stage, QPainter &painter, RenderCache &cache) {
    ++cache.drawing;
    const QPaintDevice *device = painter.device();
    const double ratio = device->devicePixelRatioF();
    const QTransform stageToDevice = painter.deviceTransform();
    Pass pass{painter, stageToDevice, stageToDevice.inverted() * painter.worldTransform(),
              QRectF(0, 0, device->width() * ratio, device->height() * ratio), &cache};
    drawTree(pass, stage, stageToDevice, 1.0);
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        if (it->second.seen == cache.drawing) {
            ++it;
            continue;
        }
        forget(cache, it->second);
        it = cache.entries.erase(it);
    }
}

void renderCachesStale() {
    ++pixelEpoch;
}
