#include "platform/scene/Host.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Touch point ids are shifted past 0, the mouse's pointer id.
int pointerIdOf(const QEventPoint &point) {
    return point.id() + 1;
}

// Qt turns unaccepted touches into mouse events too; those are not input of their own.
bool fromRealMouse(const QMouseEvent *e) {
    return e->source() == Qt::MouseEventNotSynthesized;
}

// Wheel deltas come in eighths of a degree, 120 to a notch; ctrl+wheel zooms by this much a notch.
constexpr double notchDelta = 120.0;
constexpr double zoomPerNotch = 1.25;

std::map<const Stage *, Host *> &hosts() {
    static std::map<const Stage *, Host *> windows;
    return windows;
}

} // namespace

Host::Host(Ptr<Stage> stage, QWidget *parent) : QWidget(parent), stage_(std::move(stage)) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    Ticker::instance().addStage(stage_, [this] { update(); });
    hosts()[stage_.get()] = this;
}

Host::~Host() {
    hosts().erase(stage_.get());
    Ticker::instance().removeStage(stage_.get());
}

Host *Host::of(const Stage *stage) {
    const auto it = hosts().find(stage);
    return it == hosts().end() ? nullptr : it->second;
}

void Host::keepStageSize() {
    keepStageSize_ = true;
}

QTransform Host::stageToWidget() const {
    const double ratio = devicePixelRatioF();
    const double deviceW = width() * ratio, deviceH = height() * ratio;
    const double stageW = std::max(1, stage_->stageWidth()), stageH = std::max(1, stage_->stageHeight());
    const double scale = std::min(deviceW / stageW, deviceH / stageH);
    // Whole device pixels for the bars, so an unscaled picture stays sharp.
    const double left = std::round((deviceW - scale * stageW) / 2);
    const double top = std::round((deviceH - scale * stageH) / 2);
    return QTransform(scale / ratio, 0, 0, scale / ratio, left / ratio, top / ratio);
}

QPointF Host::toStage(QPointF widgetPos) const {
    return stageToWidget().inverted().map(widgetPos);
}

void Host::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(stage_->background()));
    painter.setWorldTransform(stageToWidget());
    // Content beyond the stage's edges (screens parked off it) stays out of the bars.
    painter.setClipRect(QRectF(0, 0, stage_->stageWidth(), stage_->stageHeight()));
    stage_->clearDirty();
    stage_->render(painter);
}

void Host::resizeEvent(QResizeEvent *) {
    if (!keepStageSize_) {
        const double ratio = devicePixelRatioF();
        stage_->resize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    }
    update();
}

void Host::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F11)
        isFullScreen() ? showNormal() : showFullScreen();
    else if (e->key() == Qt::Key_Escape && isFullScreen())
        showNormal();
    else
        QWidget::keyPressEvent(e);
}

void Host::mousePressEvent(QMouseEvent *e) {
    if (fromRealMouse(e) && e->button() == Qt::LeftButton) stage_->pointerDown(toStage(e->position()));
}

// A quick second press arrives as a double-click instead of a press; double taps are timed by the
// stage itself.
void Host::mouseDoubleClickEvent(QMouseEvent *e) {
    mousePressEvent(e);
}

void Host::mouseMoveEvent(QMouseEvent *e) {
    if (fromRealMouse(e)) stage_->pointerMove(toStage(e->position()));
}

void Host::mouseReleaseEvent(QMouseEvent *e) {
    if (fromRealMouse(e) && e->button() == Qt::LeftButton) stage_->pointerUp(toStage(e->position()));
}

void Host::wheelEvent(QWheelEvent *e) {
    const QPointF pos = toStage(e->position());
    const double steps = e->angleDelta().y() / notchDelta;
    if (e->modifiers() & Qt::ControlModifier)
        stage_->zoomGesture(pos, std::pow(zoomPerNotch, steps), PinchPhase::Update);
    else
        stage_->wheel(pos, steps);
    e->accept();
}

void Host::forwardTouch(const QTouchEvent &event) {
    for (const QEventPoint &point : event.points()) {
        const int id = pointerIdOf(point);
        const QPointF pos = toStage(point.position());
        switch (point.state()) {
        case QEventPoint::Pressed:
            touches_.insert(id);
            stage_->pointerDown(pos, id);
            break;
        case QEventPoint::Updated:
            stage_->pointerMove(pos, id);
            break;
        case QEventPoint::Released:
            touches_.erase(id);
            stage_->pointerUp(pos, id);
            break;
        default:
            break;
        }
    }
}

// Native zoom gestures begin with their first update (begin and end events also frame other
// gestures); a touchpad's raw touch points are not screen touches.
bool Host::event(QEvent *e) {
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto &touch = static_cast<const QTouchEvent &>(*e);
        if (touch.device()->type() == QInputDevice::DeviceType::TouchPad) break;
        forwardTouch(touch);
        e->accept();
        return true;
    }
    case QEvent::TouchCancel:
        for (int id : std::exchange(touches_, {}))
            stage_->pointerCancel(id);
        e->accept();
        return true;
    case QEvent::NativeGesture: {
        const auto &gesture = static_cast<const QNativeGestureEvent &>(*e);
        const QPointF pos = toStage(gesture.position());
        if (gesture.gestureType() == Qt::ZoomNativeGesture)
            stage_->zoomGesture(pos, 1 + gesture.value(), PinchPhase::Update);
        else if (gesture.gestureType() == Qt::EndNativeGesture)
            stage_->zoomGesture(pos, 1, PinchPhase::End);
        else
            break;
        e->accept();
        return true;
    }
    default:
        break;
    }
    return QWidget::event(e);
}
