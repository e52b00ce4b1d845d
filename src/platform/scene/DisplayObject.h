#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Ptr.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

class QPainter;
class Container;
class Stage;

// A node of the retained display tree. Coordinates are in the parent's space; the stage works in
// device pixels. Transform order: scale, then rotate (degrees), then translate by (x, y).
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject &) = delete;
    DisplayObject &operator=(const DisplayObject &) = delete;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const QString &name() const { return name_; }
    void setName(const QString &n) { name_ = n; }

    // Size of the bounds in the parent's space (children included, cut by the own clip rectangle
    // and mask). Setting it changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Bounds of this object (children included) in its own coordinates, without mask or clip;
    // an empty rectangle at (0, 0) when there is nothing to draw.
    QRectF localBounds() const;
    // Bounds in the coordinate space of `space` (nullptr: the parent's space), cut by the own clip
    // rectangle and mask; a container adds its children's bounds this way.
    QRectF bounds(const DisplayObject *space = nullptr) const;

    QTransform localTransform() const;  // own space to parent space
    QTransform globalTransform() const; // own space to stage space
    QPointF localToGlobal(QPointF p) const;
    QPointF globalToLocal(QPointF p) const;

    // Only what lies inside the mask's geometry (a Shape or Sprite, in its own place in the
    // tree or detached) or the clip rectangle (own coordinates) is drawn and takes input.
    // A detached mask is placed in this object's parent space. A mask is never drawn itself and
    // takes no input; it masks one object at a time.
    void setMask(Ptr<DisplayObject> mask);
    const Ptr<DisplayObject> &mask() const { return mask_; }
    bool isMask() const { return maskedBy_ != nullptr; }
    // The mask's transform from its own space to stage space (identity without a mask).
    QTransform maskToStage() const;
    void setClipRect(std::optional<QRectF> r);
    const std::optional<QRectF> &clipRect() const { return clipRect_; }

    Container *parent() const { return parent_; }
    Stage *stage() const { return stage_; }
    Ptr<DisplayObject> self() { return shared_from_this(); }

    // Listeners are kept on the object; the id removes one.
    int addEventListener(EventType type, Listener listener);
    void removeEventListener(int id);
    void removeEventListeners(EventType type);
    bool hasEventListener(EventType type) const;
    // Runs this object's listeners of the event's type with currentTarget = this.
    void dispatchToListeners(Event &event);

    // This object's drawing changed: the stage repaints and drops the pictures that hold it (a
    // custom paint() calls it after any change of what it draws).
    void invalidate();
    // Grows whenever anything changes how this subtree looks in its own coordinates (its own
    // position, scale, rotation, alpha and visibility count for its parent instead).
    unsigned renderVersion() const { return renderVersion_; }
    // Drops every cached bounds (a shared BitmapData changed size and does not know its bitmaps).
    static void invalidateAllBounds();

    // Drawing, in own coordinates with the painter already transformed; children are drawn by
    // Container. `alpha` is the product of the ancestors' and this object's alpha.
    virtual void paint(QPainter &painter, double alpha) const;
    // Own content bounds (no children), in own coordinates.
    virtual QRectF contentBounds() const { return {}; }
    // A rectangle of own content, in own coordinates, that paint() fills with opaque pixels when
    // drawn at full opacity: the renderer leaves out what it hides.
    virtual QRectF opaqueArea() const { return {}; }
    // Whether a point in own coordinates hits own content (no children).
    virtual bool hitsContent(QPointF) const { return false; }
    // Whether this object may be an input target at all (text fields never are).
    virtual bool takesInput() const { return true; }
    virtual bool isContainer() const { return false; }

protected:
    DisplayObject();
    // Geometry of own content changed: bounds caches and the repaint.
    void contentChanged();

private:
    friend class Container;
    friend class Stage;
    void setParent(Container *p);
    void setStage(Stage *s);
    void transformChanged();
    // How this object sits in its parent changed (transform, alpha, visibility, mask).
    void placeChanged();
    void markStageDirty();
    // Drops the cached bounds of this object and of its ancestors (and of what it masks).
    void boundsChanged();

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    QString name_;
    Container *parent_ = nullptr;
    Stage *stage_ = nullptr;
    Ptr<DisplayObject> mask_;
    DisplayObject *maskedBy_ = nullptr;
    std::optional<QRectF> clipRect_;
    mutable QRectF boundsCache_;
    mutable bool boundsValid_ = false;
    mutable unsigned boundsEpoch_ = 0; // the cache holds only while it matches the global epoch
    unsigned renderVersion_ = 0;
    struct Entry {
        int id;
        EventType type;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextListenerId_ = 1;
};
