#pragma once

#include "platform/scene/DisplayObject.h"

#include <vector>

// A display object with children, drawn in order (index 0 at the bottom).
class Container : public DisplayObject {
public:
    // Children outliving their container lose their parent and stage.
    ~Container() override;
    // Adding a child that has a parent moves it. Index operations assert a valid index.
    Ptr<DisplayObject> addChild(Ptr<DisplayObject> child);
    Ptr<DisplayObject> addChildAt(Ptr<DisplayObject> child, int index);
    Ptr<DisplayObject> removeChild(const Ptr<DisplayObject> &child);
    Ptr<DisplayObject> removeChild(DisplayObject *child);
    Ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    Ptr<DisplayObject> getChildAt(int index) const;
    Ptr<DisplayObject> getChildByName(const QString &name) const; // first child of that name
    int getChildIndex(const DisplayObject *child) const;          // -1 when not a child
    void setChildIndex(const Ptr<DisplayObject> &child, int index);
    void swapChildren(const Ptr<DisplayObject> &a, const Ptr<DisplayObject> &b);
    int numChildren() const { return int(children_.size()); }
    const std::vector<Ptr<DisplayObject>> &children() const { return children_; }
    // True for this object itself and for any descendant.
    bool contains(const DisplayObject *object) const;

    // Input flags: mouseEnabled lets this object be a target itself; mouseChildren lets its
    // descendants be targets (when false, a hit on a descendant targets this object if enabled).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    bool isContainer() const override { return true; }

    // Topmost input target under a stage point inside this subtree, or nullptr.
    DisplayObject *hitTarget(QPointF stagePoint);
    // Whether the point (stage space) hits any visible content of this subtree, ignoring flags.
    bool hitTestPoint(QPointF stagePoint) const;

protected:
    Container() = default;

private:
    friend class DisplayObject;
    friend class Stage;
    std::vector<Ptr<DisplayObject>> children_;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
};
