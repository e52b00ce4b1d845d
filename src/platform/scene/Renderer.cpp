#include "platform/scene/Renderer.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/MaskGeometry.h"
#include "platform/scene/OpaqueCover.h"
#include "platform/scene/PixelSnap.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>
#include <typeinfo>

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
// A part hidden in part is drawn whole unless it is this large and at least half of it is hidden:
// drawing only what shows costs more than the pixels it saves on anything smaller. A picture is
// then blitted piece by piece; anything else is clipped to what shows, if that is a few rectangles
// (Qt's raster engine draws through a clip of many rectangles slower than it draws the whole).
constexpr int clippedPixels = 256 * 256;
constexpr double clippedShare = 0.5;
constexpr int clipRectangles = 4;

struct Pass {
    QPainter &painter;
    QTransform stageToDevice;
    QTransform deviceToWorld; // undoes the painter's own device scaling (a window's pixel ratio)
    QRectF deviceRect;
    RenderCache *cache;                 // none while drawing into a picture
    OpaqueCover *cover;                 // what later parts hide; none while drawing into a picture
    const RenderCache *parts = nullptr; // while drawing into a picture: the pictures of its parts
};

void drawTree(Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha);

// Whether the drawing reaches `o` at all, and if so its device transform and opacity.
bool reaches(const Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha,
             QTransform &toDevice, double &alpha) {
    if (!o.visible() || o.isMask()) return false;
    alpha = parentAlpha * o.alpha();
    if (alpha <= 0) return false;
    toDevice = o.localTransform() * parentToDevice;
    return toDevice.mapRect(o.localBounds()).intersects(pass.deviceRect);
}

// Of the device pixels in `area`, those later parts leave showing when clipping to them pays; else
// none (draw it whole).
QRegion worthClippingTo(const OpaqueCover &cover, const QRect &area, int from) {
    const qint64 pixels = qint64(area.width()) * area.height();
    if (pixels < clippedPixels) return {};
    const QRegion shows = cover.showing(area, from);
    qint64 showing = 0;
    for (const QRect &r : shows)
        showing += qint64(r.width()) * r.height();
    return showing <= clippedShare * pixels ? shows : QRegion();
}

// Draws `image` with its top-left corner at the device point `at`, only within the device region
// `shows` (none: all of it).
void blitShowing(Pass &pass, const QImage &image, QPoint at, const QRegion &shows) {
    QPainter &painter = pass.painter;
    painter.setWorldTransform(pass.deviceToWorld);
    if (shows.isEmpty()) {
        painter.drawImage(at, image);
        return;
    }
    for (const QRect &part : shows)
        painter.drawImage(part.topLeft(), image, part.translated(-at));
}

// Draws a picture with its top-left corner at the device point `at`, only within `shows` (none: all
// of it). Of a translucent picture with a large opaque band (a bar and its shadow), the band is
// copied, read as the RGB32 words it holds, and only the rest blended.
void drawPicture(Pass &pass, const RenderCache::Entry &e, QPoint at, const QRegion &shows) {
    const QRect &band = e.opaqueArea;
    if (e.picture.format() == QImage::Format_RGB32 || qint64(band.width()) * band.height() < clippedPixels) {
        blitShowing(pass, e.picture, at, shows);
        return;
    }
    const QImage opaque(e.picture.constScanLine(band.top()) + band.left() * 4, band.width(), band.height(),
                        e.picture.bytesPerLine(), QImage::Format_RGB32);
    const QRegion all = shows.isEmpty() ? QRegion(QRect(at, e.picture.size())) : shows;
    const QRect bandAt = band.translated(at);
    pass.painter.setWorldTransform(pass.deviceToWorld);
    for (const QRect &part : all &bandAt)
        pass.painter.drawImage(part.topLeft(), opaque, part.translated(-bandAt.topLeft()));
    for (const QRect &part : all - bandAt)
        pass.painter.drawImage(part.topLeft(), e.picture, part.translated(-at));
}

// Runs `draw` clipped to the device region `shows` when it is a few rectangles (else unclipped);
// the painter's transform is kept.
template <class Draw> void clippedTo(Pass &pass, const QRegion &shows, Draw &&draw) {
    if (shows.isEmpty() || shows.rectCount() > clipRectangles) {
        draw();
        return;
    }
    QPainter &painter = pass.painter;
    const QTransform world = painter.worldTransform();
    painter.save();
    painter.setWorldTransform(pass.deviceToWorld);
    painter.setClipRegion(shows, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setWorldTransform(world);
    draw();
    painter.restore();
}

// Bitmaps and figures draw inside their content bounds (texts may reach past their box, and a
// class of its own may paint anything).
bool drawsInsideItsBounds(const DisplayObject &o) {
    return typeid(o) == typeid(Bitmap) || typeid(o) == typeid(Shape) || typeid(o) == typeid(Sprite);
}

// The object's own drawing, left out where later parts hide it.
void paintShowing(Pass &pass, const DisplayObject &o, const QTransform &snapped, double alpha, int index) {
    if (!pass.cover || index < 0 || !drawsInsideItsBounds(o)) {
        o.paint(pass.painter, alpha);
        return;
    }
    // A pixel's margin for antialiased edges.
    const QRect area = snapped.mapRect(o.contentBounds()).toAlignedRect().adjusted(-1, -1, 1, 1) &
                       pass.deviceRect.toAlignedRect();
    if (pass.cover->hides(area, index + 1)) return;
    const QRegion shows = worthClippingTo(*pass.cover, area, index + 1);
    const auto *bitmap = dynamic_cast<const Bitmap *>(&o);
    if (bitmap && !shows.isEmpty() && snapped.type() <= QTransform::TxTranslate && bitmap->bitmapData() &&
        !bitmap->bitmapData()->disposed()) {
        pass.painter.setOpacity(alpha);
        blitShowing(pass, bitmap->bitmapData()->image(), QPoint(int(snapped.dx()), int(snapped.dy())), shows);
        return;
    }
    clippedTo(pass, shows, [&] { o.paint(pass.painter, alpha); });
}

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

void drawContent(Pass &pass, const DisplayObject &o, const QTransform &toDevice, double alpha,
                 int index = -1) {
    const QTransform snapped = snapToDevicePixels(toDevice);
    pass.painter.setWorldTransform(snapped * pass.deviceToWorld);
    paintShowing(pass, o, snapped, alpha, index);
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
    Pass inner{painter,   pass.stageToDevice * shift, QTransform(), QRectF(picture.rect()), nullptr, nullptr,
               pass.cache};
    drawContent(inner, o, toDevice * shift, 1.0);
    painter.end();
    // An opaque picture is blitted (a translucent one is blended pixel by pixel); its opaque part
    // hides what lies under it.
    e.opaqueArea = widestOpaqueBand(picture);
    if (e.opaqueArea == picture.rect()) picture.reinterpretAsFormat(QImage::Format_RGB32);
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

QTransform linearPart(const QTransform &toDevice) {
    return QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
}

// The root and rotated or mirrored objects are always drawn directly.
bool mayHaveAPicture(const DisplayObject &o, const QTransform &linear) {
    return o.isContainer() && o.parent() && linear.type() <= QTransform::TxScale && linear.m11() > 0 &&
           linear.m22() > 0;
}

bool current(const RenderCache::Entry &e, const DisplayObject &o, const QTransform &linear) {
    return e.object.lock().get() == &o && e.version == o.renderVersion() && e.epoch == pixelEpoch &&
           e.linear == linear;
}

// The device pixels the object's picture covers where it is now.
QRect pictureRect(const RenderCache::Entry &e, const QTransform &toDevice) {
    const QPointF moved = toDevice.map(QPointF(0, 0)) - e.origin;
    return QRect(e.topLeft + QPoint(qRound(moved.x()), qRound(moved.y())), e.picture.size());
}

// The picture the object will be drawn from, made in an earlier drawing; none if it has to be
// drawn directly (or a picture of it made now).
const RenderCache::Entry *pictureMade(const RenderCache &cache, const DisplayObject &o,
                                      const QTransform &toDevice) {
    const QTransform linear = linearPart(toDevice);
    if (!mayHaveAPicture(o, linear)) return nullptr;
    const auto it = cache.entries.find(&o);
    if (it == cache.entries.end() || it->second.picture.isNull() || !current(it->second, o, linear))
        return nullptr;
    return &it->second;
}

// The pictures of parts of a subtree drawn from its own picture stay: when it changes, most of
// them still hold (a board's backdrop when its pieces move).
void keepPicturesWithin(RenderCache &cache, const Container &o) {
    for (auto &[object, entry] : cache.entries)
        if (object != &o && entry.seen == cache.drawing - 1 && !entry.picture.isNull() && o.contains(object))
            entry.seen = cache.drawing;
}

// Whether the object was drawn from its picture.
bool drawFromPicture(Pass &pass, const DisplayObject &o, const QTransform &toDevice, int index) {
    const QTransform linear = linearPart(toDevice);
    if (!mayHaveAPicture(o, linear)) return false;
    RenderCache &cache = *pass.cache;
    RenderCache::Entry &e = cache.entries[&o];
    if (!current(e, o, linear)) {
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
    keepPicturesWithin(cache, static_cast<const Container &>(o));
    const QRect at = pictureRect(e, toDevice);
    pass.painter.setOpacity(1);
    drawPicture(pass, e, at.topLeft(),
                pass.cover && index >= 0 ? worthClippingTo(*pass.cover, at, pass.cover->end(index))
                                         : QRegion());
    return true;
}

// Into a picture, a part that has a picture of its own is copied from it (a board's backdrop, drawn
// scaled, into the picture of the board).
bool drawFromPartsPicture(Pass &pass, const DisplayObject &o, const QTransform &toDevice) {
    const RenderCache::Entry *e = pictureMade(*pass.parts, o, toDevice);
    if (!e) return false;
    pass.painter.setOpacity(1);
    blitShowing(pass, e->picture, pictureRect(*e, toDevice).topLeft(), {});
    return true;
}

// Where the object's own drawing leaves only opaque pixels: the whole device pixels of its opaque
// area.
QRect opaqueFill(const DisplayObject &o, const QTransform &toDevice) {
    QRectF area = o.opaqueArea();
    if (area.isEmpty()) return {};
    const QTransform snapped = snapToDevicePixels(toDevice);
    if (snapped.type() > QTransform::TxScale || snapped.m11() <= 0 || snapped.m22() <= 0) return {};
    // Resampled, the pixels at the edge of the area take in translucent neighbours.
    if (snapped.type() > QTransform::TxTranslate && area != o.contentBounds()) area.adjust(1, 1, -1, -1);
    return pixelsInside(snapped.mapRect(area));
}

// Numbers what the drawing will reach, in its order, and notes what its opaque parts fill. `clip`
// is the device area the clip rectangles above leave; none under a mask or a turned clip, where
// nothing counts as filled.
void plan(Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha,
          std::optional<QRectF> clip) {
    QTransform toDevice;
    double alpha = 0;
    if (!reaches(pass, o, parentToDevice, parentAlpha, toDevice, alpha)) return;
    OpaqueCover &cover = *pass.cover;
    const int index = cover.open();
    if (o.mask()) {
        clip.reset();
    } else if (clip && o.clipRect()) {
        const QTransform snapped = snapToDevicePixels(toDevice);
        if (snapped.type() <= QTransform::TxScale)
            clip = *clip & snapped.mapRect(*o.clipRect());
        else
            clip.reset();
    }
    const bool fills = clip && alpha == 1;
    if (alpha == 1)
        if (const RenderCache::Entry *e = pictureMade(*pass.cache, o, toDevice)) {
            cover.setFromPicture(index);
            if (fills)
                cover.add(index, e->opaqueArea.translated(pictureRect(*e, toDevice).topLeft()) &
                                     pixelsInside(*clip));
            return;
        }
    if (fills) cover.add(index, opaqueFill(o, toDevice) & pixelsInside(*clip));
    if (o.isContainer())
        for (const auto &child : static_cast<const Container &>(o).children())
            plan(pass, *child, toDevice, alpha, clip);
    cover.close(index);
}

void drawTree(Pass &pass, const DisplayObject &o, const QTransform &parentToDevice, double parentAlpha) {
    QTransform toDevice;
    double alpha = 0;
    if (!reaches(pass, o, parentToDevice, parentAlpha, toDevice, alpha)) return;
    const int index = pass.cover ? pass.cover->next++ : -1;
    const auto skipSubtree = [&] {
        if (index >= 0) pass.cover->next = pass.cover->end(index);
    };
    if (index >= 0 &&
        pass.cover->hides(toDevice.mapRect(o.localBounds()).toAlignedRect() & pass.deviceRect.toAlignedRect(),
                          pass.cover->end(index))) {
        skipSubtree();
        return;
    }
    const bool clips = o.clipRect() || o.mask();
    if (clips) {
        pass.painter.save();
        intersectClip(pass, o, toDevice);
    }
    // A picture holds its subtree at full opacity: translucent subtrees keep their per-object alpha.
    if (pass.cache && alpha == 1 && drawFromPicture(pass, o, toDevice, index))
        skipSubtree();
    else if (!(pass.parts && alpha == 1 && drawFromPartsPicture(pass, o, toDevice)))
        drawContent(pass, o, toDevice, alpha, index);
    if (clips) pass.painter.restore();
}

// The stage's background, where nothing opaque hides it.
void fillBackground(Pass &pass, const Stage &stage) {
    const QRect area =
        pass.stageToDevice.mapRect(QRectF(0, 0, stage.stageWidth(), stage.stageHeight())).toAlignedRect() &
        pass.deviceRect.toAlignedRect();
    QPainter &painter = pass.painter;
    painter.save();
    painter.setWorldTransform(pass.deviceToWorld);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : pass.cover->showing(area, 0))
        painter.fillRect(r, QColor::fromRgb(stage.background()));
    painter.restore();
}

} // namespace

void renderTree(const Stage &stage, QPainter &painter, RenderCache &cache) {
    ++cache.drawing;
    const QPaintDevice *device = painter.device();
    const double ratio = device->devicePixelRatioF();
    const QTransform stageToDevice = painter.deviceTransform();
    OpaqueCover cover;
    Pass pass{painter,
              stageToDevice,
              stageToDevice.inverted() * painter.worldTransform(),
              QRectF(0, 0, device->width() * ratio, device->height() * ratio),
              &cache,
              &cover};
    plan(pass, stage, stageToDevice, 1.0, pass.deviceRect);
    fillBackground(pass, stage);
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
