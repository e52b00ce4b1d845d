#include "platform/ui/TouchScroller.h"

#include "platform/anim/Ticker.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The release velocity is measured over the pointer's last moves: a finger that stopped before
// lifting flings nothing.
constexpr double velocityWindowMs = 100.0;

// Past an end the content moves at a slower pace than the finger (finger space to content space).
double resist(double raw, double max) {
    if (raw < 0) return raw * TouchScroller::overscrollPace;
    if (raw > max) return max + (raw - max) * TouchScroller::overscrollPace;
    return raw;
}

double unresist(double p, double max) {
    if (p < 0) return p / TouchScroller::overscrollPace;
    if (p > max) return max + (p - max) / TouchScroller::overscrollPace;
    return p;
}

} // namespace

Ptr<TouchScroller> TouchScroller::create(Ptr<DisplayObject> content, double length, Direction direction,
                                         double crossExtent, double wheelStep) {
    auto scroller =
        std::make_shared<TouchScroller>(std::move(content), length, direction, crossExtent, wheelStep);
    scroller->install();
    return scroller;
}

TouchScroller::TouchScroller(Ptr<DisplayObject> content, double length, Direction direction,
                             double crossExtent, double wheelStep)
    : content_(std::move(content)), direction_(direction), length_(length), cross_(crossExtent),
      wheelStep_(wheelStep) {
    Q_ASSERT(content_);
}

TouchScroller::~TouchScroller() {
    capture_.stop();
    stopSettling();
    if (indicatorFade_) indicatorFade_->kill();
    if (flagRaised_ && onDragChanged_) onDragChanged_(false);
}

void TouchScroller::install() {
    contentStart_ = contentAxis();
    addChild(content_);
    layoutWindow();
    addEventListener(EventType::Press, [this](const Event &e) { onPress(e); });
    addEventListener(EventType::Wheel, [this](const Event &e) { onWheel(e); });
}

void TouchScroller::layoutWindow() {
    const QRectF extent = content_->bounds();
    const double across =
        cross_ >= 0 ? cross_
                    : std::max(0.0, direction_ == Direction::Vertical ? extent.right() : extent.bottom());
    windowW_ = direction_ == Direction::Vertical ? across : length_;
    windowH_ = direction_ == Direction::Vertical ? length_ : across;
    // Transparent, yet hit: presses between and beside the content's controls still start a drag.
    graphics().clear();
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, windowW_, windowH_);
    graphics().endFill();
    setClipRect(QRectF(0, 0, windowW_, windowH_));
}

void TouchScroller::updateContent() {
    layoutWindow();
    if (!dragging_ && position() > maxPosition()) scrollTo(maxPosition());
}

double TouchScroller::axis(QPointF p) const {
    return direction_ == Direction::Vertical ? p.y() : p.x();
}

double TouchScroller::localAxis(QPointF stagePos) const {
    return axis(globalToLocal(stagePos));
}

double TouchScroller::contentAxis() const {
    return direction_ == Direction::Vertical ? content_->y() : content_->x();
}

double TouchScroller::position() const {
    return contentStart_ - contentAxis();
}

double TouchScroller::maxPosition() const {
    const QRectF extent = content_->bounds();
    const double end = (direction_ == Direction::Vertical ? extent.bottom() : extent.right()) + position();
    return std::max(0.0, end - length_);
}

void TouchScroller::applyPosition(double p) {
    if (direction_ == Direction::Vertical)
        content_->setY(contentStart_ - p);
    else
        content_->setX(contentStart_ - p);
    updateIndicator(p);
    if (onScroll_) onScroll_(p);
}

void TouchScroller::showIndicator(quint32 rgb, double thickness) {
    indicatorRgb_ = rgb;
    indicatorThickness_ = thickness;
    if (!indicator_) {
        indicator_ = std::make_shared<Shape>();
        indicator_->setName(QStringLiteral("indicator"));
        indicator_->setAlpha(0);
        addChild(indicator_);
    }
}

void TouchScroller::updateIndicator(double p) {
    const double max = maxPosition();
    if (!indicator_ || max <= 0) return;
    // The bar is to the window what the window is to the content; pulled past an end it shortens.
    const double over = p < 0 ? -p : std::max(0.0, p - max);
    const double full = std::max(indicatorThickness_, length_ * length_ / (length_ + max) - over);
    const double start = std::clamp(p / max, 0.0, 1.0) * (length_ - full);
    const double across = (direction_ == Direction::Vertical ? windowW_ : windowH_) - 2 * indicatorThickness_;
    Graphics &g = indicator_->graphics();
    g.clear();
    g.beginFill(indicatorRgb_);
    if (direction_ == Direction::Vertical)
        g.drawRoundRect(across, start, indicatorThickness_, full, indicatorThickness_);
    else
        g.drawRoundRect(start, across, full, indicatorThickness_, indicatorThickness_);
    g.endFill();
    // A fade still waiting would start on time whatever moved since: the latest move restarts it.
    if (indicatorFade_) indicatorFade_->kill();
    indicator_->setAlpha(1);
    TweenVars vars;
    vars.alpha = 0;
    vars.delay = indicatorRestSeconds;
    indicatorFade_ = Tween::to(indicator_, indicatorFadeSeconds, std::move(vars));
}

void TouchScroller::scrollTo(double p) {
    stopSettling();
    applyPosition(std::clamp(p, 0.0, maxPosition()));
}

void TouchScroller::scrollToStart(bool animated, double seconds, Ease ease) {
    cancelGesture();
    if (animated)
        settleTo(0, seconds, ease);
    else
        scrollTo(0);
}

void TouchScroller::cancelGesture() {
    if (!pressed_) return;
    capture_.stop();
    pressed_ = false;
    if (!std::exchange(dragging_, false)) return;
    lowerDragFlagLater();
}

void TouchScroller::onPress(const Event &e) {
    // A press while another is tracked (a second finger, or a touch lost without release) ends the
    // earlier gesture, so the drag flag is never left raised.
    if (pressed_) endGesture(samples_.back().axis);
    Stage *st = stage();
    if (!st) return;
    stopSettling();
    pressed_ = true;
    pointerId_ = e.pointerId;
    pressStageAxis_ = axis(e.stagePos);
    pressLocalAxis_ = localAxis(e.stagePos);
    samples_.clear();
    samples_.push_back({Ticker::instance().now(), pressLocalAxis_});

    // A lost touch ends the gesture where the finger last was, as a release there would.
    capture_.start(*this, e.pointerId,
                   {[this](const Event &ev) { onMove(ev); }, [this](const Event &ev) { onRelease(ev); },
                    [this] { endGesture(samples_.back().axis); }});
}

void TouchScroller::onMove(const Event &e) {
    if (!pressed_ || e.pointerId != pointerId_) return;
    const double now = Ticker::instance().now();
    const double local = localAxis(e.stagePos);
    samples_.push_back({now, local});
    while (samples_.size() > 1 && samples_.front().time < now - velocityWindowMs)
        samples_.pop_front();

    const double max = maxPosition();
    if (!dragging_) {
        const double moved = std::abs(axis(e.stagePos) - pressStageAxis_);
        if (moved < dragThreshold || max <= 0) return;
        // The drag starts at the point of the path where the threshold was crossed: the content
        // neither jumps to the finger nor lags it by more than the threshold.
        dragging_ = true;
        dragOriginAxis_ = pressLocalAxis_ + (local - pressLocalAxis_) * (dragThreshold / moved);
        dragOriginPosition_ = unresist(position(), max);
        if (!flagRaised_) {
            flagRaised_ = true;
            if (onDragChanged_) onDragChanged_(true);
        }
    }
    applyPosition(resist(dragOriginPosition_ - (local - dragOriginAxis_), max));
}

void TouchScroller::onRelease(const Event &e) {
    if (!pressed_ || e.pointerId != pointerId_) return;
    endGesture(localAxis(e.stagePos));
}

void TouchScroller::endGesture(double lastAxis) {
    capture_.stop();
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    const double now = Ticker::instance().now();
    samples_.push_back({now, lastAxis});
    // A quadratic ease-out starts at twice its average speed: covering half the velocity times the
    // duration carries the content on at the finger's speed, slowing evenly to rest.
    const double fling = releaseVelocity(now) * settleSeconds * 1000.0 / 2.0;
    settleTo(std::clamp(position() - fling, 0.0, maxPosition()));
    lowerDragFlagLater();
}

double TouchScroller::releaseVelocity(double now) const {
    auto first = std::find_if(samples_.begin(), samples_.end(),
                              [now](const Sample &s) { return s.time >= now - velocityWindowMs; });
    if (first == samples_.end()) return 0;
    const Sample &last = samples_.back();
    const double dt = last.time - first->time;
    return dt > 0 ? (last.axis - first->axis) / dt : 0;
}

void TouchScroller::lowerDragFlagLater() {
    WeakPtr<DisplayObject> weak = weak_from_this();
    Timer::once(0, [weak] {
        auto self = std::static_pointer_cast<TouchScroller>(weak.lock());
        if (!self || self->dragging_ || !self->flagRaised_) return;
        self->flagRaised_ = false;
        if (self->onDragChanged_) self->onDragChanged_(false);
    });
}

void TouchScroller::onWheel(const Event &e) {
    if (pressed_ || maxPosition() <= 0) return;
    // Steps away from the user scroll back towards the start.
    scrollTo(position() - e.wheelSteps * wheelStep_ * wheelStepPixels);
    e.stopPropagation();
}

void TouchScroller::settleTo(double target, double seconds, Ease ease) {
    stopSettling();
    if (target == position()) return;
    TweenVars vars;
    vars.ease = ease;
    vars.custom.push_back({QStringLiteral("scrollPosition"), target, [this] { return position(); },
                           [this](double p) { applyPosition(p); }});
    settle_ = Tween::to(self(), seconds, std::move(vars));
}

void TouchScroller::stopSettling() {
    if (!settle_) return;
    settle_->kill();
    settle_.reset();
}
