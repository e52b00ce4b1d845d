#include "platform/map/MapView.h"

#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/map/TileLoader.h"
#include "platform/scene/PixelSnap.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

using mercator::PlacedTile;
using mercator::TileKey;

namespace {

constexpr double attributionPadding = 3;
constexpr quint32 attributionBackground = 0xFFFFFF;
constexpr double attributionOpacity = 0.75;
constexpr quint32 attributionColor = 0x333333;

// The same world column, moved by whole turns to lie nearest to `near`.
double nearestTurn(double u, double near) {
    return u - std::round(u - near);
}

double wrapTurn(double u) {
    return u - std::floor(u);
}

} // namespace

struct MapView::Animation {
    std::shared_ptr<Tween> tween;
    QPointF fromCentre, toCentre;
    double fromZoom, toZoom;
    std::optional<QPointF> anchorView; // the view point whose world point stays put
    QPointF anchorWorld;
    bool reportZoom;
};

Ptr<MapView> MapView::create(double width, double height, const QUrl &tileBase) {
    auto view = std::make_shared<MapView>(width, height, tileBase);
    view->install();
    return view;
}

MapView::MapView(double width, double height, const QUrl &tileBase)
    : width_(width), height_(height), loader_(std::make_shared<TileLoader>(tileBase)),
      markerLayer_(std::make_shared<Sprite>()), attributionBox_(std::make_shared<Sprite>()),
      attribution_(std::make_shared<TextField>()) {}

MapView::~MapView() {
    capture_.stop();
    if (animation_) animation_->tween->kill();
}

void MapView::install() {
    // Transparent, yet hit: every press on the map starts a pan.
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width_, height_);
    graphics().endFill();
    setClipRect(QRectF(0, 0, width_, height_));
    // Presses between the markers reach the map itself.
    markerLayer_->setMouseEnabled(false);
    markerLayer_->setName(QStringLiteral("markers"));
    addChild(markerLayer_);
    attribution_->setName(QStringLiteral("text"));
    attributionBox_->setName(QStringLiteral("attribution"));
    attributionBox_->setVisible(false);
    attributionBox_->setMouseEnabled(false);
    attributionBox_->addChild(attribution_);
    addChild(attributionBox_);

    WeakPtr<DisplayObject> weak = weak_from_this();
    loader_->setOnArrived([weak] {
        if (auto self = weak.lock()) self->invalidate();
    });
    addEventListener(EventType::Press, [this](const Event &e) { onPress(e); });
    addEventListener(EventType::DoubleTap, [this](const Event &e) { onDoubleTap(e); });
    addEventListener(EventType::Pinch, [this](const Event &e) { onPinch(e); });
    addEventListener(EventType::Wheel, [this](const Event &e) { onWheel(e); });
    // Only a view on screen fetches tiles.
    addEventListener(EventType::AddedToStage, [this](const Event &) { requestTiles(); });
    addEventListener(EventType::RemovedFromStage, [this](const Event &) {
        endPan();
        loader_->want({});
    });
    setView(centre_, zoom_);
}

void MapView::setAttribution(const QString &text, double bottomInset, double pixelSize) {
    TextFormat format;
    format.size = pixelSize;
    format.color = attributionColor;
    attribution_->setFormat(format);
    attribution_->setAutoSize(AutoSize::Left);
    attribution_->setText(text);
    attributionBox_->setVisible(!text.isEmpty());
    // A light ground keeps the line readable over black water as over white land.
    const double w = attribution_->textWidth() + 2 * attributionPadding;
    const double h = attribution_->textHeight() + 2 * attributionPadding;
    attributionBox_->graphics().clear();
    attributionBox_->graphics().beginFill(attributionBackground, attributionOpacity);
    attributionBox_->graphics().drawRect(0, 0, w, h);
    attributionBox_->graphics().endFill();
    attribution_->setPosition(attributionPadding, attributionPadding);
    attributionBox_->setPosition(width_ - w, height_ - bottomInset - h);
}

QUrl MapView::tileUrl(const TileKey &key) const {
    return loader_->urlOf(key);
}

// ---- The view: centre and zoom

QPointF MapView::clampCentre(QPointF centre, double zoom) const {
    // No grey band above the top or below the bottom edge while the world is taller than the view.
    const double halfHeight = height_ / 2 / mercator::worldPixels(zoom);
    const double v = halfHeight >= 0.5 ? 0.5 : std::clamp(centre.y(), halfHeight, 1 - halfHeight);
    return {wrapTurn(centre.x()), v};
}

void MapView::setView(QPointF centre, double zoom) {
    zoom_ = std::clamp(zoom, double(minZoom), double(maxZoom));
    centre_ = clampCentre(centre, zoom_);
    viewChanged();
}

void MapView::viewChanged() {
    for (const Marker &marker : markers_)
        placeMarker(marker);
    requestTiles();
    invalidate();
}

GeoPosition MapView::centre() const {
    return mercator::toGeo(centre_);
}

int MapView::zoomLevel() const {
    return std::clamp(int(std::lround(zoom_)), minZoom, maxZoom);
}

QPointF MapView::viewPoint(GeoPosition position) const {
    const QPointF w = mercator::toWorld(position);
    const double world = mercator::worldPixels(zoom_);
    return {width_ / 2 + (nearestTurn(w.x(), centre_.x()) - centre_.x()) * world,
            height_ / 2 + (w.y() - centre_.y()) * world};
}

GeoPosition MapView::positionAt(QPointF p) const {
    const double world = mercator::worldPixels(zoom_);
    return mercator::toGeo(
        {wrapTurn(centre_.x() + (p.x() - width_ / 2) / world), centre_.y() + (p.y() - height_ / 2) / world});
}

void MapView::centreOn(GeoPosition position, int level) {
    stopAnimations();
    setView(mercator::toWorld(position), std::clamp(level, minZoom, maxZoom));
    if (zoomLevel() != reportedLevel_) reportZoom();
}

void MapView::reportZoom() {
    reportedLevel_ = zoomLevel();
    if (onZoomChanged_) onZoomChanged_(reportedLevel_);
}

// ---- Animations

void MapView::zoomIn() {
    const int target = std::min(zoomLevel() + 1, maxZoom);
    if (target != zoomLevel())
        animateTo(centre_, target, zoomSeconds, QPointF(width_ / 2, height_ / 2), true);
}

void MapView::zoomOut() {
    const int target = std::max(zoomLevel() - 1, minZoom);
    if (target != zoomLevel())
        animateTo(centre_, target, zoomSeconds, QPointF(width_ / 2, height_ / 2), true);
}

void MapView::flyTo(GeoPosition position, double scaleFactor, double seconds) {
    const double levels = scaleFactor > 0 ? std::log2(scaleFactor) : 0;
    const int target = std::clamp(int(std::lround(zoom_ + levels)), minZoom, maxZoom);
    animateTo(mercator::toWorld(position), target, seconds, std::nullopt, true);
}

void MapView::animateTo(QPointF centre, double zoom, double seconds, std::optional<QPointF> anchor,
                        bool reportZoom) {
    stopAnimations();
    auto animation = std::make_unique<Animation>();
    animation->fromCentre = centre_;
    // The short way round the globe.
    animation->toCentre = QPointF(nearestTurn(centre.x(), centre_.x()), centre.y());
    animation->fromZoom = zoom_;
    animation->toZoom = zoom;
    animation->anchorView = anchor;
    if (anchor) {
        const double world = mercator::worldPixels(zoom_);
        animation->anchorWorld =
            centre_ + QPointF(anchor->x() - width_ / 2, anchor->y() - height_ / 2) / world;
    }
    animation->reportZoom = reportZoom;
    Animation *a = animation.get();
    TweenVars vars;
    vars.ease = Ease::QuadOut;
    vars.custom.push_back({QStringLiteral("mapView"), 1.0, [] { return 0.0; },
                           [this, a](double t) {
                               const double z = a->fromZoom + (a->toZoom - a->fromZoom) * t;
                               if (!a->anchorView) {
                                   setView(a->fromCentre + (a->toCentre - a->fromCentre) * t, z);
                                   return;
                               }
                               // The anchor's world point stays under the anchor.
                               const double world = mercator::worldPixels(z);
                               const QPointF offset((a->anchorView->x() - width_ / 2) / world,
                                                    (a->anchorView->y() - height_ / 2) / world);
                               setView(a->anchorWorld - offset, z);
                           }});
    vars.onComplete = [this] { finishAnimation(); };
    animation_ = std::move(animation);
    animation_->tween = Tween::to(self(), seconds, std::move(vars));
}

void MapView::finishAnimation() {
    if (!animation_) return;
    const bool report = animation_->reportZoom;
    animation_.reset();
    setView(centre_, zoomLevel());
    if (report) reportZoom();
}

void MapView::stopAnimations() {
    if (!animation_) return;
    animation_->tween->kill();
    animation_.reset();
    setView(centre_, zoomLevel());
    if (zoomLevel() != reportedLevel_) reportZoom();
}

// ---- Markers

void MapView::addMarker(const Ptr<DisplayObject> &marker, GeoPosition at) {
    removeMarker(marker);
    markers_.push_back({marker, mercator::toWorld(at), {}});
    markerLayer_->addChild(marker);
    placeMarker(markers_.back());
}

void MapView::removeMarker(const Ptr<DisplayObject> &marker) {
    const auto it = std::find_if(markers_.begin(), markers_.end(),
                                 [&marker](const Marker &m) { return m.object == marker; });
    if (it == markers_.end()) return;
    markers_.erase(it);
    if (marker->parent() == markerLayer_.get()) markerLayer_->removeChild(marker);
}

void MapView::bringMarkerToFront(const Ptr<DisplayObject> &marker) {
    if (marker->parent() == markerLayer_.get())
        markerLayer_->setChildIndex(marker, markerLayer_->numChildren() - 1);
}

void MapView::placeMarker(const Marker &marker) const {
    const double world = mercator::worldPixels(zoom_);
    marker.object->setPosition(
        width_ / 2 + (nearestTurn(marker.world.x(), centre_.x()) - centre_.x()) * world + marker.offset.x(),
        height_ / 2 + (marker.world.y() - centre_.y()) * world + marker.offset.y());
}

void MapView::sendMarkerToBack(const Ptr<DisplayObject> &marker) {
    if (marker->parent() == markerLayer_.get()) markerLayer_->setChildIndex(marker, 0);
}

void MapView::setMarkerOffset(const Ptr<DisplayObject> &marker, QPointF pixels) {
    for (Marker &m : markers_)
        if (m.object == marker) {
            m.offset = pixels;
            placeMarker(m);
        }
}

// ---- Tiles

void MapView::requestTiles() {
    if (!stage()) return;
    const auto placed = mercator::tilesCovering(centre_, zoom_, zoomLevel(), QSizeF(width_, height_));
    std::vector<TileKey> keys;
    keys.reserve(placed.size());
    for (const PlacedTile &p : placed)
        keys.push_back(p.key);
    loader_->want(keys);
}

bool MapView::tilesSettled() const {
    if (!loader_->settled()) return false;
    for (const PlacedTile &p : mercator::tilesCovering(centre_, zoom_, zoomLevel(), QSizeF(width_, height_)))
        if (!loader_->tile(p.key) && !loader_->hasFailed(p.key)) return false;
    return true;
}

void MapView::paint(QPainter &painter, double alpha) const {
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    struct Shown {
        const PlacedTile placed;
        const QImage *picture;
        QRectF source;
    };
    std::vector<Shown> shown;
    // The empty colour goes only where no picture will stand: under whole tiles it would be
    // filled for nothing, a screen of pixels every frame of a pan.
    QRegion bare(QRect(0, 0, int(std::ceil(width_)), int(std::ceil(height_))));
    for (const PlacedTile &p :
         mercator::tilesCovering(centre_, zoom_, zoomLevel(), QSizeF(width_, height_))) {
        QRectF source;
        if (const QImage *picture = tilePicture(p.key, source)) {
            shown.push_back({p, picture, source});
            bare -= pixelsInside(p.rect);
        }
    }
    for (const QRect &r : bare)
        painter.fillRect(r, QColor::fromRgb(emptyTileColor));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Shown &s : shown)
        drawTile(painter, s.placed, *s.picture, s.source);
    painter.restore();
}

QRectF MapView::opaqueArea() const {
    return QRectF(0, 0, width_, height_);
}

const QImage *MapView::tilePicture(const TileKey &key, QRectF &source) const {
    if (const QImage *image = loader_->tile(key)) {
        source = QRectF(0, 0, mercator::tileSize, mercator::tileSize);
        return image;
    }
    for (int up = 1; key.zoom - up >= minZoom; ++up) {
        const TileKey parent{key.zoom - up, key.column >> up, key.row >> up};
        const QImage *image = loader_->tile(parent);
        if (!image) continue;
        const double part = double(mercator::tileSize) / (1 << up);
        source =
            QRectF((key.column & ((1 << up) - 1)) * part, (key.row & ((1 << up) - 1)) * part, part, part);
        return image;
    }
    return nullptr;
}

void MapView::drawTile(QPainter &painter, const PlacedTile &placed, const QImage &picture,
                       const QRectF &source) const {
    if (source.width() == mercator::tileSize) {
        // At rest a tile is drawn on whole pixels: a smoothed or fractional blit costs several
        // times as much at 2048 x 1536.
        if (placed.rect.width() == mercator::tileSize)
            painter.drawImage(placed.rect.topLeft().toPoint(), picture);
        else
            painter.drawImage(placed.rect, picture);
        return;
    }
    // A lower level's part stands in. Smoothing scaled tiles costs more than a frame's budget at
    // 2048 x 1536; a zoom passes in 0.3 s, so only the stand-ins shown at rest are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !isZooming());
    painter.drawImage(placed.rect, picture, source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// ---- Input

void MapView::onPress(const Event &e) {
    if (pressed_) endPan();
    Stage *st = stage();
    if (!st) return;
    pressed_ = true;
    pointerId_ = e.pointerId;
    pressStage_ = e.stagePos;
    pressCentre_ = centre_;
    // A lost touch ends the pan where the finger last was.
    capture_.start(*this, e.pointerId,
                   {[this](const Event &ev) { onMove(ev); }, [this](const Event &ev) { onRelease(ev); },
                    [this] { endPan(); }});
}

void MapView::onMove(const Event &e) {
    if (!pressed_ || pinching_ || e.pointerId != pointerId_) return;
    const QPointF moved = e.stagePos - pressStage_;
    if (!panning_) {
        const double distance = std::hypot(moved.x(), moved.y());
        if (distance < dragThreshold) return;
        panning_ = true;
        stopAnimations();
        // The pan starts where the path crossed the threshold: the map neither jumps to the finger
        // nor lags it by more than the threshold.
        pressCentre_ = centre_;
        pressStage_ += moved * (dragThreshold / distance);
        raiseDragFlag();
    }
    // Stage pixels are view pixels: the view is never scaled by its parents on the map's screen.
    const QTransform toLocal = globalTransform().inverted();
    const QPointF local = toLocal.map(e.stagePos) - toLocal.map(pressStage_);
    setView(pressCentre_ - local / mercator::worldPixels(zoom_), zoom_);
}

void MapView::onRelease(const Event &e) {
    if (!pressed_ || e.pointerId != pointerId_) return;
    endPan();
}

void MapView::endPan() {
    capture_.stop();
    pressed_ = false;
    if (!panning_) return;
    panning_ = false;
    lowerDragFlagLater();
}

void MapView::onDoubleTap(const Event &e) {
    if (isZooming()) return;
    const QPointF at = globalToLocal(e.stagePos);
    if (zoomLevel() < maxZoom) {
        animateTo(centre_, zoomLevel() + 1, zoomSeconds, at, true);
        return;
    }
    animateTo(mercator::toWorld(positionAt(at)), zoom_, zoomSeconds, std::nullopt, false);
}

void MapView::onPinch(const Event &e) {
    PinchStep step;
    step.scale = e.scale;
    step.phase = e.phase;
    step.stagePos = e.stagePos;
    if (e.phase == PinchPhase::Begin) {
        pinching_ = true;
        pinchScale_ = 1;
        raiseDragFlag();
    }
    step.step = pinchScale_ > 0 ? e.scale / pinchScale_ : 1;
    pinchScale_ = e.scale;
    if (e.phase == PinchPhase::End) {
        pinching_ = false;
        if (!panning_) lowerDragFlagLater();
    }
    e.stopPropagation();
    if (onPinch_) onPinch_(step);
}

void MapView::onWheel(const Event &e) {
    e.stopPropagation();
    if (isZooming() || e.wheelSteps == 0) return;
    const int target = std::clamp(zoomLevel() + (e.wheelSteps > 0 ? 1 : -1), minZoom, maxZoom);
    if (target != zoomLevel()) animateTo(centre_, target, zoomSeconds, globalToLocal(e.stagePos), true);
}

void MapView::raiseDragFlag() {
    if (flagRaised_) return;
    flagRaised_ = true;
    if (onDragChanged_) onDragChanged_(true);
}

void MapView::lowerDragFlagLater() {
    WeakPtr<DisplayObject> weak = weak_from_this();
    Timer::once(0, [weak] {
        auto held = std::static_pointer_cast<MapView>(weak.lock());
        if (!held || held->panning_ || held->pinching_ || !held->flagRaised_) return;
        held->flagRaised_ = false;
        if (held->onDragChanged_) held->onDragChanged_(false);
    });
}
