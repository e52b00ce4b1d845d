#pragma once

#include "platform/scene/Ptr.h"

#include <QImage>
#include <QTransform>
#include <unordered_map>

class DisplayObject;
class QPainter;
class Stage;

// Pictures of still subtrees, kept by a stage from one drawing to the next: a container drawn in
// two drawings in a row with the same look (see DisplayObject::renderVersion) and scale is drawn
// from one raster from then on, wherever it moves, as long as it is drawn opaque. What was not
// drawn in the last drawing is dropped.
class RenderCache {
public:
    struct Entry {
        WeakPtr<const DisplayObject> object; // tells a new object at a freed address apart
        unsigned version = 0;
        unsigned epoch = 0;
        QTransform linear; // the device transform without its translation
        int seen = -1;     // the last drawing that reached the object
        QImage picture;
        QPointF origin;   // device position of the object's origin when the picture was made
        QPoint topLeft;   // device position of the picture's top-left corner then
        QRect opaqueArea; // within the picture, pixels that are opaque for certain
    };
    std::unordered_map<const DisplayObject *, Entry> entries;
    int drawing = 0;
    qint64 pixels = 0; // held by all pictures
};

// Draws a stage's background and tree in display order onto a painter whose current transform maps
// stage pixels to the device: invisible, fully transparent, off-device and mask subtrees are
// skipped, and so is whatever later opaque bitmaps and pictures hide.
void renderTree(const Stage &stage, QPainter &painter, RenderCache &cache);

// Every picture of every cache is stale: pixels of some bitmap changed.
void renderCachesStale();
