#pragma once

#include "platform/anim/Tween.h"
#include "platform/scene/PointerCapture.h"
#include "platform/scene/Shape.h"
#include "platform/scene/Sprite.h"

#include <deque>
#include <functional>
#include <memory>

// A clipped window over content that the finger scrolls. The whole window area takes the drag (a
// transparent hit area lies under the content); a drag begins once the pointer has moved 10 px
// along the scroll axis from its press, so shorter touches stay taps for the controls inside. From
// there the content follows the pointer (past an end at half its pace) and, after release, eases
// out over 1 s to a resting place within its bounds, carried on by the release velocity. Starts at
// the top (or left). A mouse wheel moves the content by a fixed step per notch. Content no longer
// than the window does not scroll and raises no drag.
// Create with TouchScroller::create(content, length, direction).
class TouchScroller : public Sprite {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr double dragThreshold = 10.0; // stage pixels along the axis
    static constexpr double settleSeconds = 1.0;
    static constexpr double wheelStepPixels = 20.0; // one wheel step; a notch moves wheelStep steps
    static constexpr double overscrollPace = 0.5;   // content pace past an end, relative to the finger

    // `length` is the window's extent along the scroll axis; across it the window takes
    // `crossExtent` (or, when negative, the content's extent from 0).
    static Ptr<TouchScroller> create(Ptr<DisplayObject> content, double length, Direction direction,
                                     double crossExtent = -1, double wheelStep = 2);
    ~TouchScroller() override;

    const Ptr<DisplayObject> &content() const { return content_; }
    Direction direction() const { return direction_; }
    double windowWidth() const { return windowW_; }
    double windowHeight() const { return windowH_; }
    // Scroll position: how far the content is moved from its start; within [0, maxPosition()] at
    // rest, beyond while a finger pulls it past an end.
    double position() const;
    double maxPosition() const;
    // Jumps to a scroll position (clamped), stopping any easing. (Not setPosition, which places the
    // window in its parent.)
    void scrollTo(double p);
    // Eases back to the start (over `seconds`) or jumps there. A drag under way ends here: the
    // content stops following the finger, nothing is flung, and the drag flag comes down on the
    // next frame as after a release.
    void scrollToStart(bool animated = true, double seconds = settleSeconds, Ease ease = Ease::QuadOut);
    // Re-measures the content after it changed size.
    void updateContent();

    // A bar of `thickness` stage pixels along the window's far edge (the right one of a vertical
    // window) shows which part of the content is in view: it appears whenever the content moves
    // and fades out once it has rested for indicatorRestSeconds. Content that fits shows none.
    static constexpr double indicatorRestSeconds = 0.6;
    static constexpr double indicatorFadeSeconds = 0.4;
    void showIndicator(quint32 rgb, double thickness);
    // Null until showIndicator().
    const Ptr<Shape> &indicator() const { return indicator_; }

    // Told true when a drag begins and false on the frame after the release that ended it, so the
    // controls under the finger still see the drag while that release is delivered. A scroller
    // destroyed while its flag is up tells false as it goes: nothing else would lower it.
    void setOnDragChanged(std::function<void(bool)> fn) { onDragChanged_ = std::move(fn); }
    // Told the position whenever it changes.
    void setOnScroll(std::function<void(double)> fn) { onScroll_ = std::move(fn); }
    // Whether a finger is dragging the content now.
    bool isDragging() const { return dragging_; }

    TouchScroller(Ptr<DisplayObject> content, double length, Direction direction, double crossExtent,
                  double wheelStep);

private:
    void install();
    void layoutWindow();
    void onPress(const Event &e);
    void onMove(const Event &e);
    void onRelease(const Event &e);
    void onWheel(const Event &e);
    void endGesture(double lastAxis); // local axis coordinate of the pointer's last position
    void cancelGesture();
    void settleTo(double target, double seconds = settleSeconds, Ease ease = Ease::QuadOut);
    void stopSettling();
    void lowerDragFlagLater();
    double axis(QPointF p) const;
    double localAxis(QPointF stagePos) const;
    double contentAxis() const;
    void applyPosition(double p);
    void updateIndicator(double p);
    double releaseVelocity(double now) const; // local pixels per ms along the axis

    Ptr<DisplayObject> content_;
    Direction direction_;
    double length_, cross_, wheelStep_;
    double windowW_ = 0, windowH_ = 0;
    double contentStart_ = 0;
    bool pressed_ = false, dragging_ = false, flagRaised_ = false;
    int pointerId_ = 0;
    double pressStageAxis_ = 0, pressLocalAxis_ = 0, dragOriginAxis_ = 0, dragOriginPosition_ = 0;
    struct Sample {
        double time, axis;
    };
    std::deque<Sample> samples_;
    PointerCapture capture_;
    std::shared_ptr<Tween> settle_;
    std::function<void(bool)> onDragChanged_;
    std::function<void(double)> onScroll_;
    Ptr<Shape> indicator_;
    std::shared_ptr<Tween> indicatorFade_;
    quint32 indicatorRgb_ = 0;
    double indicatorThickness_ = 0;
};
