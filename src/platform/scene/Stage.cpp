#include "platform/scene/Stage.h"

#include "platform/anim/Ticker.h"
#include "platform/scene/Host.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/StageInput.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {
std::vector<Stage *> &liveStages() {
    static std::vector<Stage *> stages;
    return stages;
}
} // namespace

Stage::Stage(int width, int height)
    : d_(std::make_unique<Impl>()), renderCache_(std::make_unique<RenderCache>()), size_(width, height) {
    setStage(this);
    liveStages().push_back(this);
}

Stage::~Stage() {
    std::erase(liveStages(), this);
}

void Stage::resize(int width, int height) {
    if (size_ == QSize(width, height)) return;
    size_ = QSize(width, height);
    markDirty();
}

void Stage::setBackground(quint32 rgb) {
    background_ = rgb & 0xFFFFFF;
    markDirty();
}

void Stage::render(QPainter &painter) const {
    painter.save();
    renderTree(*this, painter, *renderCache_);
    painter.restore();
    ++*drawings_;
}

bool Stage::shownInWindow() const {
    return onDirty_ || Host::of(this);
}

void Stage::afterNextDrawing(std::function<void()> fn) {
    if (!shownInWindow()) {
        fn();
        return;
    }
    const int before = *drawings_;
    Ticker::instance().addFrameTask(
        [drawings = std::weak_ptr<int>(drawings_), before, fn = std::move(fn)](double) {
            const auto count = drawings.lock();
            if (!count) return false;
            if (*count == before) return true;
            fn();
            return false;
        });
}

void Stage::renderTo(QPaintDevice &device) const {
    QPainter painter(&device);
    render(painter);
}

QImage Stage::snapshot() const {
    QImage image(size_, QImage::Format_RGB32);
    renderTo(image);
    return image;
}

// Only the change from clean to dirty is announced: one repaint covers every later change.
void Stage::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    if (onDirty_) onDirty_();
    Ticker::instance().wake();
}

void Stage::pointerDown(QPointF pos, int pointerId) {
    d_->down(*this, pos, pointerId);
}
void Stage::pointerMove(QPointF pos, int pointerId) {
    d_->move(*this, pos, pointerId);
}
void Stage::pointerUp(QPointF pos, int pointerId) {
    d_->up(*this, pos, pointerId);
}
void Stage::pointerCancel(int pointerId) {
    d_->cancel(*this, pointerId);
}
void Stage::wheel(QPointF pos, double steps) {
    d_->wheel(*this, pos, steps);
}
void Stage::zoomGesture(QPointF pos, double factor, PinchPhase phase) {
    d_->zoom(*this, pos, factor, phase);
}

bool Stage::pointerIsDown() const {
    return std::any_of(d_->pointers.begin(), d_->pointers.end(), [](const auto &p) { return p.second.down; });
}

void Stage::invalidateAll() {
    renderCachesStale();
    for (Stage *stage : liveStages())
        stage->markDirty();
}

void Stage::beginDrag(Sprite *sprite, bool lockCenter, std::optional<QRectF> limits) {
    d_->beginDrag(*this, sprite, lockCenter, limits);
}

void Stage::endDrag(Sprite *sprite) {
    if (isDragging(sprite)) d_->drag.reset();
}

bool Stage::isDragging(const Sprite *sprite) const {
    return d_->drag && d_->drag->sprite.lock().get() == sprite;
}
