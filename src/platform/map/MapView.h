#pragma once

#include "platform/map/Mercator.h"
#include "platform/scene/Event.h"
#include "platform/scene/PointerCapture.h"
#include "platform/scene/Sprite.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class TextField;
class TileLoader;
class Tween;

// A street map of 256 px spherical-Mercator tiles ("toner/<zoom>/<column>/<row>.png" under a base
// address) at zoom levels 3 to 15, panned by a dragging finger, with animated zooms and a layer of
// markers that stay on their positions at constant size. While a tile loads, or after it failed,
// the nearest lower-zoom tile at hand stands in for it, scaled up. A double tap zooms in one level
// about the tapped point (at the top level it brings the point to the centre); pinches are handed
// to the owner, who decides what they do. A small attribution line stands at the bottom right.
// Create with MapView::create(width, height, tileBase).
class MapView : public Sprite {
public:
    static constexpr int minZoom = 3;
    static constexpr int maxZoom = 15;
    static constexpr double zoomSeconds = 0.3;
    static constexpr double dragThreshold = 10.0; // stage pixels before a press becomes a pan
    static constexpr quint32 emptyTileColor = 0xE8E8E8;

    // A pinch event: `scale` since the gesture began (as the platform reports it), `step` since the
    // previous event of the gesture (1 at its start), so reversing the fingers reverses the step.
    struct PinchStep {
        double scale = 1;
        double step = 1;
        PinchPhase phase = PinchPhase::Update;
        QPointF stagePos;
    };

    static Ptr<MapView> create(double width, double height, const QUrl &tileBase);
    MapView(double width, double height, const QUrl &tileBase);
    ~MapView() override;

    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }
    // `bottomInset`: how much of the view's bottom the owner covers with its own controls.
    void setAttribution(const QString &text, double bottomInset = 0, double pixelSize = 11);
    const Ptr<Sprite> &attribution() const { return attributionBox_; }

    // At once; the level is clamped to minZoom..maxZoom. Reports a zoom change when the level changed.
    void centreOn(GeoPosition position, int level);
    GeoPosition centre() const;
    // The whole level shown (during an animated zoom the level nearest to the zoom of the moment).
    int zoomLevel() const;
    double zoom() const { return zoom_; }
    bool isZooming() const { return animation_ != nullptr; }
    // One level in or out about the view's centre over zoomSeconds, then a zoom report; nothing at a limit.
    void zoomIn();
    void zoomOut();
    // Brings `position` to the centre while the zoom changes by log2(scaleFactor), rounded to a
    // whole level and clamped, over `seconds`; then a zoom report.
    void flyTo(GeoPosition position, double scaleFactor, double seconds);
    // Stops a running pan or zoom where it is, on the nearest whole level (reported if it changed).
    void stopAnimations();

    // Told the level after every completed zoom change.
    void setOnZoomChanged(std::function<void(int level)> fn) { onZoomChanged_ = std::move(fn); }
    void setOnPinch(std::function<void(const PinchStep &)> fn) { onPinch_ = std::move(fn); }
    // Told true when a pan or pinch begins and false on the frame after it ended, so the markers
    // under the finger still see it while the release is delivered.
    void setOnDragChanged(std::function<void(bool)> fn) { onDragChanged_ = std::move(fn); }

    // Markers keep their origin on their position through every pan and zoom; they keep the
    // visibility the owner gives them and take taps like any display object.
    void addMarker(const Ptr<DisplayObject> &marker, GeoPosition at);
    void removeMarker(const Ptr<DisplayObject> &marker);
    void bringMarkerToFront(const Ptr<DisplayObject> &marker);
    void sendMarkerToBack(const Ptr<DisplayObject> &marker);
    // Draws a marker this many pixels off its position (markers spread apart), whatever the zoom.
    void setMarkerOffset(const Ptr<DisplayObject> &marker, QPointF pixels);
    const Ptr<Sprite> &markerLayer() const { return markerLayer_; }

    // View coordinates of a position (the copy of it nearest to the centre), and back.
    QPointF viewPoint(GeoPosition position) const;
    GeoPosition positionAt(QPointF viewPoint) const;
    // Every tile of the current view has arrived or failed.
    bool tilesSettled() const;
    QUrl tileUrl(const mercator::TileKey &key) const;

    void paint(QPainter &painter, double alpha) const override;
    QRectF opaqueArea() const override;

private:
    struct Marker {
        Ptr<DisplayObject> object;
        QPointF world;
        QPointF offset; // pixels
    };
    struct Animation;

    void install();
    void viewChanged();
    void setView(QPointF centre, double zoom);
    QPointF clampCentre(QPointF centre, double zoom) const;
    void placeMarker(const Marker &marker) const;
    void requestTiles();
    // The picture that shows the tile's square: its own, or the matching part (`source`) of the
    // nearest lower level's at hand; none.
    const QImage *tilePicture(const mercator::TileKey &key, QRectF &source) const;
    void drawTile(QPainter &painter, const mercator::PlacedTile &placed, const QImage &picture,
                  const QRectF &source) const;
    // Animates towards `centre` at `zoom`; with an anchor (view coordinates), the world point under
    // it stays put instead.
    void animateTo(QPointF centre, double zoom, double seconds, std::optional<QPointF> anchor,
                   bool reportZoom);
    void finishAnimation();
    void reportZoom();
    void onPress(const Event &e);
    void onMove(const Event &e);
    void onRelease(const Event &e);
    void onDoubleTap(const Event &e);
    void onPinch(const Event &e);
    void onWheel(const Event &e);
    void endPan();
    void raiseDragFlag();
    void lowerDragFlagLater();

    double width_, height_;
    std::shared_ptr<TileLoader> loader_;
    Ptr<Sprite> markerLayer_;
    Ptr<Sprite> attributionBox_;
    Ptr<TextField> attribution_;
    std::vector<Marker> markers_;
    QPointF centre_{0.5, 0.5}; // world coordinates
    double zoom_ = minZoom;
    int reportedLevel_ = minZoom;
    std::unique_ptr<Animation> animation_;

    bool pressed_ = false, panning_ = false, pinching_ = false, flagRaised_ = false;
    int pointerId_ = 0;
    QPointF pressStage_;
    QPointF pressCentre_;
    double pinchScale_ = 1;
    PointerCapture capture_;

    std::function<void(int)> onZoomChanged_;
    std::function<void(const PinchStep &)> onPinch_;
    std::function<void(bool)> onDragChanged_;
};
