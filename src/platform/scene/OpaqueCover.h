#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

// What the later part of a drawing hides: the objects of one drawing numbered in display order,
// each with where its subtree ends, and the device rectangles that some of them fill with opaque
// pixels. Whatever lies wholly under later opaque rectangles need not be drawn, and a large part
// only where it shows.
class OpaqueCover {
public:
    // Numbers the next object in display order.
    int open();
    // The subtree of `index` ends before the next number.
    void close(int index);
    // The first number after the subtree of `index`.
    int end(int index) const { return objects_[size_t(index)].end; }
    // The object is drawn from the stage's cached picture of it (its subtree is not visited).
    void setFromPicture(int index) { objects_[size_t(index)].fromPicture = true; }
    bool fromPicture(int index) const { return objects_[size_t(index)].fromPicture; }
    // The drawing of `index` fills `rect` with opaque pixels.
    void add(int index, const QRect &rect);

    // Whether objects numbered `from` or later hide all of `area`.
    bool hides(const QRect &area, int from) const;
    // The part of `area` that objects numbered `from` or later leave showing.
    QRegion showing(const QRect &area, int from) const;

    // The drawing pass's position: the number of the next object it reaches.
    int next = 0;

private:
    struct Object {
        int end;
        bool fromPicture = false;
    };
    struct Fill {
        int index;
        QRect rect;
    };
    std::vector<Fill>::const_iterator firstFrom(int from) const;
    std::vector<Object> objects_;
    std::vector<Fill> fills_; // in display order
};
