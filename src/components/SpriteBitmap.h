#pragma once

#include "platform/scene/Bitmap.h"
#include "platform/scene/Sprite.h"

#include <QString>

// A container with a bitmap of the asset library, at its natural size and smoothed. Made at once:
// nothing arrives later. A name the library lacks gives an empty container (and a log line).
class SpriteBitmap : public Sprite {
public:
    explicit SpriteBitmap(const QString &nombre);

    Ptr<Bitmap> _bitmap; // null when the library has no such bitmap
};
