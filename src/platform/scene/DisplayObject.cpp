#include "platform/scene/DisplayObject.h"

#include "platform/scene/Container.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <cmath>

namespace {

// Stores a new value; false when the value was already there and there is no change to announce.
template <class T> bool update(T &field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    if (mask_) mask_->maskedBy_ = nullptr;
}

void DisplayObject::setX(double v) {
    if (update(x_, v)) transformChanged();
}

void DisplayObject::setY(double v) {
    if (update(y_, v)) transformChanged();
}

void DisplayObject::setPosition(double x, double y) {
    const bool movedX = update(x_, x);
    if (update(y_, y) || movedX) transformChanged();
}

void DisplayObject::setScaleX(double v) {
    if (update(scaleX_, v)) transformChanged();
}

void DisplayObject::setScaleY(double v) {
    if (update(scaleY_, v)) transformChanged();
}

void DisplayObject::setScale(double v) {
    const bool scaledX = update(scaleX_, v);
    if (update(scaleY_, v) || scaledX) transformChanged();
}

void DisplayObject::setRotation(double degrees) {
    if (update(rotation_, degrees)) transformChanged();
}

void DisplayObject::setAlpha(double v) {
    if (update(alpha_, v)) placeChanged();
}

void DisplayObject::setVisible(bool v) {
    if (update(visible_, v)) placeChanged();
}

double DisplayObject::width() const {
    return bounds().width();
}
double DisplayObject::height() const {
    return bounds().height();
}

namespace {
QRectF clipped(QRectF r, const std::optional<QRectF> &clip) {
    return clip ? r.intersected(*clip) : r;
}
} // namespace

// Unrotated objects get the exact scale from their own bounds (which also works from scale 0);
// rotated ones scale in proportion to their current size.
void DisplayObject::setWidth(double w) {
    const double own = clipped(localBounds(), clipRect_).width();
    if (rotation_ == 0 && own > 0) {
        setScaleX(w / own);
        return;
    }
    const double current = width();
    if (current > 0) setScaleX(scaleX_ * w / current);
}

void DisplayObject::setHeight(double h) {
    const double own = clipped(localBounds(), clipRect_).height();
    if (rotation_ == 0 && own > 0) {
        setScaleY(h / own);
        return;
    }
    const double current = height();
    if (current > 0) setScaleY(scaleY_ * h / current);
}

namespace {
unsigned globalBoundsEpoch = 0;
} // namespace

void DisplayObject::invalidateAllBounds() {
    ++globalBoundsEpoch;
}

QRectF DisplayObject::localBounds() const {
    if (boundsValid_ && boundsEpoch_ == globalBoundsEpoch) return boundsCache_;
    QRectF r = contentBounds();
    if (isContainer()) {
        for (const auto &child : static_cast<const Container *>(this)->children()) {
            const QRectF c = child->bounds();
            if (c.width() <= 0 && c.height() <= 0) continue;
            r = (r.width() <= 0 && r.height() <= 0) ? c : r.united(c);
        }
    }
    if (r.width() <= 0 && r.height() <= 0) r = QRectF();
    boundsCache_ = r;
    boundsValid_ = true;
    boundsEpoch_ = globalBoundsEpoch;
    return r;
}

QRectF DisplayObject::bounds(const DisplayObject *space) const {
    const QRectF own = clipped(localBounds(), clipRect_);
    const bool parentSpace = !space || space == parent_;
    const QTransform toSpace = space == this ? QTransform()
                               : parentSpace ? localTransform()
                                             : globalTransform() * space->globalTransform().inverted();
    QRectF r = toSpace.mapRect(own);
    if (mask_) {
        const DisplayObject *frame = space ? space : parent_;
        const QTransform stageToSpace = frame ? frame->globalTransform().inverted() : QTransform();
        r = r.intersected((maskToStage() * stageToSpace).mapRect(mask_->localBounds()));
    }
    return r;
}

QTransform DisplayObject::localTransform() const {
    QTransform t = QTransform::fromTranslate(x_, y_);
    if (rotation_ != 0) t.rotate(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t.scale(scaleX_, scaleY_);
    return t;
}

QTransform DisplayObject::globalTransform() const {
    QTransform t = localTransform();
    for (const DisplayObject *p = parent_; p; p = p->parent_)
        t *= p->localTransform();
    return t;
}

QPointF DisplayObject::localToGlobal(QPointF p) const {
    return globalTransform().map(p);
}
QPointF DisplayObject::globalToLocal(QPointF p) const {
    return globalTransform().inverted().map(p);
}

void DisplayObject::setMask(Ptr<DisplayObject> mask) {
    if (mask_ == mask) return;
    if (mask_) mask_->maskedBy_ = nullptr;
    if (mask) {
        Q_ASSERT(mask.get() != this);
        if (mask->maskedBy_) {
            mask->maskedBy_->mask_.reset();
            mask->maskedBy_->transformChanged();
        }
        mask->maskedBy_ = this;
    }
    mask_ = std::move(mask);
    transformChanged();
}

QTransform DisplayObject::maskToStage() const {
    if (!mask_) return {};
    if (mask_->parent_) return mask_->globalTransform();
    return mask_->localTransform() * (parent_ ? parent_->globalTransform() : QTransform());
}

void DisplayObject::setClipRect(std::optional<QRectF> r) {
    if (clipRect_ == r) return;
    clipRect_ = r;
    transformChanged();
}

int DisplayObject::addEventListener(EventType type, Listener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, type, std::move(listener)});
    return id;
}

void DisplayObject::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Entry &e) { return e.id == id; });
}

void DisplayObject::removeEventListeners(EventType type) {
    std::erase_if(listeners_, [type](const Entry &e) { return e.type == type; });
}

bool DisplayObject::hasEventListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const Entry &e) { return e.type == type; });
}

// Listeners may add or remove listeners (or destroy objects) while they run: the matching ones are
// copied first, and one removed meanwhile is skipped.
void DisplayObject::dispatchToListeners(Event &event) {
    if (!hasEventListener(event.type)) return;
    std::vector<Entry> matching;
    for (const Entry &e : listeners_)
        if (e.type == event.type) matching.push_back(e);
    event.currentTarget = this;
    for (const Entry &e : matching) {
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [&e](const Entry &l) { return l.id == e.id; });
        if (stillThere) e.fn(event);
    }
}

// A mask's look is part of the look of what it masks, seen from that object's parent.
void DisplayObject::invalidate() {
    for (DisplayObject *o = this; o; o = o->parent_)
        ++o->renderVersion_;
    if (maskedBy_ && maskedBy_->parent_) maskedBy_->parent_->invalidate();
    markStageDirty();
}

void DisplayObject::markStageDirty() {
    if (stage_) stage_->markDirty();
}

void DisplayObject::paint(QPainter &, double) const {}

void DisplayObject::contentChanged() {
    boundsChanged();
    invalidate();
}

void DisplayObject::placeChanged() {
    if (parent_) parent_->invalidate();
    if (maskedBy_ && maskedBy_->parent_) maskedBy_->parent_->invalidate();
    markStageDirty();
}

void DisplayObject::setParent(Container *p) {
    parent_ = p;
}
void DisplayObject::setStage(Stage *s) {
    stage_ = s;
}

void DisplayObject::transformChanged() {
    if (parent_) parent_->boundsChanged();
    if (maskedBy_ && maskedBy_->parent_) maskedBy_->parent_->boundsChanged();
    placeChanged();
}

// An invalid cache implies invalid caches up the chain, so the walk stops at the first one.
void DisplayObject::boundsChanged() {
    for (DisplayObject *o = this; o && o->boundsValid_; o = o->parent_)
        o->boundsValid_ = false;
    if (maskedBy_ && maskedBy_->parent_) maskedBy_->parent_->boundsChanged();
}
