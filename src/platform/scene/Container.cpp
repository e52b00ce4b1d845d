/*
 * Keeps an ordered list of child objects and answers which object lies under a point. Adding or
 * removing a child updates its parent link first, then the stage of its whole subtree, and only
 * then tells the listeners, so they see the finished tree. Hit tests start in the parent's space
 * and go down, turning the point into each object's local space while the stage point is carried
 * along for masks. Both the input search and the plain hit test prune a branch as soon as
 * visibility, bounds, clip or mask rules it out.
 */
#include "platform/scene/Container.h"

#include "platform/scene/MaskGeometry.h"
#include "platform/scene/Stage.h"

#include <QDebug>
#include <algorithm>

namespace {

// Lists the root before its descendants, in child order. The list holds owning pointers, so its
// objects stay alive and the walk stays valid even when a listener rearranges the tree during
// dispatch.
void collectSubtree(const Ptr<DisplayObject> &root, std::vector<Ptr<DisplayObject>> &out) {
    out.push_back(root);
    if (!root->isContainer()) return;
    for (const auto &child : static_cast<const Container &>(*root).children())
        collectSubtree(child, out);
}

void dispatchToObject(DisplayObject &object, EventType type) {
    Event event;
    event.type = type;
    event.target = &object;
    object.dispatchToListeners(event);
}

} // namespace

Container::~Container() {
    // Children can be owned elsewhere too, so the links back to this container must be cleared. No
    // RemovedFromStage is dispatched on this path.
    for (const auto &child : children_) {
        child->setParent(nullptr);
        if (child->stage()) {
            std::vector<Ptr<DisplayObject>> subtree;
            collectSubtree(child, subtree);
            for (const auto &o : subtree)
                o->setStage(nullptr);
        }
    }
}

Ptr<DisplayObject> Container::addChild(Ptr<DisplayObject> child) {
    // Re-adding an existing child must name the last slot, not one past it, because the list does
    // not grow. With three children, an existing one goes to index 2 and a new one to index 3.
    const int top = child && child->parent() == this ? numChildren() - 1 : numChildren();
    return addChildAt(std::move(child), top);
}

Ptr<DisplayObject> Container::addChildAt(Ptr<DisplayObject> child, int index) {
    // Letting an ancestor in as a child would close a loop of parents, and walks such as
    // contains() would never end.
    if (!child || child.get() == this ||
        (child->isContainer() && static_cast<Container &>(*child).contains(this))) {
        qWarning() << "addChildAt: a null child or one that contains its new parent" << name();
        Q_ASSERT(false);
        return nullptr;
    }
    // A child already here is only reordered: its stage stays the same and no stage events are
    // dispatched.
    if (child->parent() == this) {
        setChildIndex(child, index);
        return child;
    }
    // Where assertions are compiled out, a bad index is clamped: with two children, 7 becomes 2
    // and -1 becomes 0.
    if (index < 0 || index > numChildren()) {
        qWarning() << "addChildAt: index" << index << "out of range in" << name();
        Q_ASSERT(false);
        index = std::clamp(index, 0, numChildren());
    }
    // When the child is on a stage, its RemovedFromStage events are dispatched here, before it
    // joins this list.
    if (child->parent()) child->parent()->removeChild(child);
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    boundsChanged();
    invalidate();
    if (stage()) {
        std::vector<Ptr<DisplayObject>> subtree;
        collectSubtree(child, subtree);
        // The whole subtree gets its stage before the first event. The second loop tests the stage
        // again because an earlier listener may have taken an object off it.
        for (const auto &o : subtree)
            o->setStage(stage());
        for (const auto &o : subtree)
            if (o->stage()) dispatchToObject(*o, EventType::AddedToStage);
    }
    return child;
}

Ptr<DisplayObject> Container::removeChild(const Ptr<DisplayObject> &child) {
    return removeChild(child.get());
}

Ptr<DisplayObject> Container::removeChild(DisplayObject *child) {
    const int index = getChildIndex(child);
    if (index < 0) {
        qWarning() << "removeChild: not a child of" << name();
        return nullptr;
    }
    return removeChildAt(index);
}

// The child is detached before RemovedFromStage is dispatched, so a listener that moves or removes
// objects meets a consistent tree.
Ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        qWarning() << "removeChildAt: index" << index << "out of range in" << name();
        Q_ASSERT(false);
        return nullptr;
    }
    // This copy keeps the child alive once the list lets go of it, through the dispatch and up to
    // the return.
    Ptr<DisplayObject> child = children_[size_t(index)];
    children_.erase(children_.begin() + index);
    child->setParent(nullptr);
    boundsChanged();
    invalidate();
    if (child->stage()) {
        std::vector<Ptr<DisplayObject>> subtree;
        collectSubtree(child, subtree);
        for (const auto &o : subtree)
            o->setStage(nullptr);
        // An object that an earlier listener has put back on a stage is skipped.
        for (const auto &o : subtree)
            if (!o->stage()) dispatchToObject(*o, EventType::RemovedFromStage);
    }
    return child;
}

// Takes the last child each time, so nothing shifts, and repeats until the list is empty, which
// includes children added by listeners meanwhile.
void Container::removeChildren() {
    while (!children_.empty())
        removeChildAt(numChildren() - 1);
}

Ptr<DisplayObject> Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[size_t(index)];
}

Ptr<DisplayObject> Container::getChildByName(const QString &name) const {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&name](const auto &c) { return c->name() == name; });
    return it == children_.end() ? nullptr : *it;
}

int Container::getChildIndex(const DisplayObject *child) const {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto &c) { return c.get() == child; });
    return it == children_.end() ? -1 : int(it - children_.begin());
}

void Container::setChildIndex(const Ptr<DisplayObject> &child, int index) {
    const int from = getChildIndex(child.get());
    if (from < 0 || index < 0 || index >= numChildren()) {
        qWarning() << "setChildIndex: not a child or index" << index << "out of range in" << name();
        Q_ASSERT(false);
        return;
    }
    if (from == index) return;
    // The index counts in the finished list: moving A to 2 in A, B, C leaves B, C after the erase,
    // then gives B, C, A.
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, child);
    invalidate();
}

void Container::swapChildren(const Ptr<DisplayObject> &a, const Ptr<DisplayObject> &b) {
    const int ia = getChildIndex(a.get());
    const int ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) {
        qWarning() << "swapChildren: not children of" << name();
        Q_ASSERT(false);
        return;
    }
    std::swap(children_[size_t(ia)], children_[size_t(ib)]);
    invalidate();
}

// Climbs from the object towards the root, so the cost follows depth rather than the number of
// children. Null gives false.
bool Container::contains(const DisplayObject *object) const {
    for (const DisplayObject *o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

namespace {

// The clip rectangle is tested in the object's own space, but the mask in the mask's space,
// reached from the stage point. A mask whose transform cannot be inverted lets nothing through.
bool insideMaskAndClip(const DisplayObject &o, QPointF local, QPointF stagePoint) {
    if (o.clipRect() && !o.clipRect()->contains(local)) return false;
    if (o.mask()) {
        bool invertible = false;
        const QPointF inMask = o.maskToStage().inverted(&invertible).map(stagePoint);
        if (!invertible || !maskArea(*o.mask()).contains(inMask)) return false;
    }
    return true;
}

// Invisible objects and masks take no input; a transform that collapses the object (scale 0)
// leaves nothing to hit, and nothing of a subtree lies outside its cached bounds.
bool toLocal(const DisplayObject &o, QPointF parentPoint, QPointF &local) {
    if (!o.visible() || o.isMask()) return false;
    // Without rotation the inverse is a subtraction and a division, which spares a matrix
    // inversion. With x 10 and scaleX 2, a parent x of 30 becomes 10.
    if (o.rotation() == 0) {
        if (o.scaleX() == 0 || o.scaleY() == 0) return false;
        local = QPointF((parentPoint.x() - o.x()) / o.scaleX(), (parentPoint.y() - o.y()) / o.scaleY());
    } else {
        bool invertible = false;
        local = o.localTransform().inverted(&invertible).map(parentPoint);
        if (!invertible) return false;
    }
    return o.localBounds().contains(local);
}

bool leafHit(DisplayObject &leaf, QPointF parentPoint, QPointF stagePoint) {
    QPointF local;
    return toLocal(leaf, parentPoint, local) && insideMaskAndClip(leaf, local, stagePoint) &&
           leaf.hitsContent(local);
}

// Shapes, bitmaps and texts are not targets themselves: what they draw is part of their parent's
// own area, so a press on a button's icon and a release on its background make one click.
DisplayObject *pickTarget(DisplayObject &o, QPointF parentPoint, QPointF stagePoint) {
    QPointF local;
    if (!toLocal(o, parentPoint, local) || !insideMaskAndClip(o, local, stagePoint)) return nullptr;
    Q_ASSERT(o.isContainer());
    auto &c = static_cast<Container &>(o);
    if (!c.mouseEnabled() && !c.mouseChildren()) return nullptr;
    const auto &children = c.children();
    // Walks from the last child to the first, since later children are drawn on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject &child = **it;
        if (!child.isContainer()) {
            // Where the container takes no input itself, its leaves let the press through.
            if (c.mouseEnabled() && child.takesInput() && leafHit(child, local, stagePoint)) return &c;
            continue;
        }
        // The search goes down even when mouseChildren is off, because a hit on a descendant then
        // counts for this container.
        DisplayObject *found = pickTarget(child, local, stagePoint);
        if (!found) continue;
        if (c.mouseChildren()) return found;
        return &c; // mouseEnabled, or the early return above would have been taken
    }
    // The container's own content is tried last, as its children lie above it.
    return c.mouseEnabled() && c.takesInput() && c.hitsContent(local) ? &c : nullptr;
}

// Stops at the first content hit; drawing order does not matter for a yes or no answer.
bool hitsAny(const DisplayObject &o, QPointF parentPoint, QPointF stagePoint) {
    QPointF local;
    if (!toLocal(o, parentPoint, local) || !insideMaskAndClip(o, local, stagePoint)) return false;
    if (o.hitsContent(local)) return true;
    if (!o.isContainer()) return false;
    const auto &children = static_cast<const Container &>(o).children();
    return std::any_of(children.begin(), children.end(),
                       [&](const auto &child) { return hitsAny(*child, local, stagePoint); });
}

// An object without a parent has stage space as its parent space.
QPointF toParentSpace(const DisplayObject &o, QPointF stagePoint) {
    return o.parent() ? o.parent()->globalToLocal(stagePoint) : stagePoint;
}

} // namespace

DisplayObject *Container::hitTarget(QPointF stagePoint) {
    return pickTarget(*this, toParentSpace(*this, stagePoint), stagePoint);
}

bool Container::hitTestPoint(QPointF stagePoint) const {
    return hitsAny(*this, toParentSpace(*this, stagePoint), stagePoint);
}
