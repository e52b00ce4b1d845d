#pragma once

#include "scene/Sprite.h"

#include <functional>

// A clipped window over content that the finger scrolls. The whole window area takes the drag (a
// transparent hit area lies under the content); a drag begins after the pointer has moved 10 px
// from its press, so shorter touches stay taps for the controls inside; the content follows the
// pointer and, after release, eases out over 1 s and comes to rest within its bounds. Starts at
// the top (or left). A mouse wheel moves the content by a fixed step per notch.
// Create with TouchScroller::create(content, length, horizontal).
class TouchScroller : public Sprite {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr double dragThreshold = 10.0;
    static constexpr double settleSeconds = 1.0;

    // `length` is the window's extent along the scroll axis; across it the window takes
    // `crossExtent` (or, when negative, the content's extent).
    static Ptr<TouchScroller> create(Ptr<DisplayObject> content, double length, Direction direction,
                                     double crossExtent = -1, double wheelStep = 2);

    const Ptr<DisplayObject> &content() const { return content_; }
    Direction direction() const { return direction_; }
    double windowWidth() const { return windowW_; }
    double windowHeight() const { return windowH_; }
    // Scroll position: how far the content is moved from its start, >= 0.
    double position() const;
    double maxPosition() const;
    void setPosition(double p);
    // Eases back to the start (over settleSeconds) or jumps there.
    void scrollToStart(bool animated = true);
    // Re-measures the content after it changed size.
    void updateContent();

    // Told true when a drag begins and false after the release that ended it has been delivered.
    void setOnDragChanged(std::function<void(bool)> fn) { onDragChanged_ = std::move(fn); }
    void setOnScroll(std::function<void(double)> fn) { onScroll_ = std::move(fn); }
    bool isDragging() const { return dragging_; }

    TouchScroller(Ptr<DisplayObject> content, double length, Direction direction, double crossExtent,
                  double wheelStep);

private:
    void install();
    void onPress(QPointF stagePos);
    void onMove(QPointF stagePos);
    void onRelease();
    double axis(QPointF p) const;
    void applyPosition(double p);

    Ptr<DisplayObject> content_;
    Direction direction_;
    double length_, cross_, wheelStep_;
    double windowW_ = 0, windowH_ = 0;
    double contentStart_ = 0;
    bool pressed_ = false, dragging_ = false;
    double pressAxis_ = 0, pressPosition_ = 0;
    double lastAxis_ = 0, velocity_ = 0, lastMoveTime_ = 0;
    int moveListener_ = 0, releaseListener_ = 0;
    std::function<void(bool)> onDragChanged_;
    std::function<void(double)> onScroll_;
};
