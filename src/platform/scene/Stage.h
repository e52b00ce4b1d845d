#pragma once

#include "platform/scene/Container.h"

#include <QPointF>
#include <QSize>
#include <functional>
#include <map>

class QPaintDevice;
class QPainter;
class QImage;
class RenderCache;
class Sprite;

// The root of a display tree: its size is the window's (or the offscreen surface's) in device
// pixels. Renders the tree and turns raw pointer input into display events. Create with
// std::make_shared<Stage>(width, height).
class Stage : public Container {
public:
    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return size_.width(); }
    int stageHeight() const { return size_.height(); }
    void resize(int width, int height);
    void setBackground(quint32 rgb);
    quint32 background() const { return background_; }

    // Drawing: the whole tree in display order; invisible or transparent subtrees are skipped.
    void render(QPainter &painter) const;
    void renderTo(QPaintDevice &device) const;
    QImage snapshot() const;
    bool dirty() const { return dirty_; }
    void markDirty();
    void clearDirty() { dirty_ = false; }
    // Called when the stage becomes dirty (the Host schedules a repaint with it).
    void setOnDirty(std::function<void()> fn) { onDirty_ = std::move(fn); }
    // Runs `fn` on the first clock frame after the stage has next been drawn, so slow work (a
    // sound starting) does not hold back the picture. A stage no window shows (no Host, offscreen)
    // runs it at once. Dropped with the stage.
    void afterNextDrawing(std::function<void()> fn);
    // Whether a window shows the stage (a Host, or whoever set onDirty as one).
    bool shownInWindow() const;

    // Raw input in stage pixels. pointerId 0 is the mouse; touch points use their own ids (not 0).
    // The first pointer down is the primary one: it alone gives press, release, click, roll-out,
    // double tap, move and release-anywhere events and drags sprites; a second touch point down
    // with it makes a pinch (and the primary's release no click). Where nothing takes input the
    // stage itself is the target.
    void pointerDown(QPointF pos, int pointerId = 0);
    void pointerMove(QPointF pos, int pointerId = 0);
    void pointerUp(QPointF pos, int pointerId = 0);
    // A pointer lost without a release (touch cancelled): no release, no click.
    void pointerCancel(int pointerId = 0);
    void wheel(QPointF pos, double steps);
    // Desktop zoom gesture (ctrl+wheel, native pinch): one update of the given relative factor.
    void zoomGesture(QPointF pos, double factor, PinchPhase phase);

    // The pointer position last seen.
    QPointF pointerPosition() const { return lastPos_; }
    bool pointerIsDown() const;

    // Every stage marks itself dirty when any BitmapData changes.
    static void invalidateAll();

private:
    friend class Sprite;
    void beginDrag(Sprite *sprite, bool lockCenter, std::optional<QRectF> limits);
    void endDrag(Sprite *sprite);
    bool isDragging(const Sprite *sprite) const;
    struct Impl;
    std::unique_ptr<Impl> d_;
    std::unique_ptr<RenderCache> renderCache_; // pictures of still subtrees between drawings
    QSize size_;
    quint32 background_ = 0;
    bool dirty_ = true;
    QPointF lastPos_;
    std::function<void()> onDirty_;
    std::shared_ptr<int> drawings_ = std::make_shared<int>(0); // renders so far
};
