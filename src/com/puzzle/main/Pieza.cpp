/*
 * Turns grid cells into pixels by multiplying a cell number by the piece's own bitmap size, at
 * once for a home cell and by a tween for a later move.
 */
#include "com/puzzle/main/Pieza.h"

#include "platform/anim/Tween.h"
#include "platform/scene/Bitmap.h"

Pieza::Pieza(Ptr<BitmapData> bitmap) : _width(bitmap->width()), _height(bitmap->height()) {
    addChild(std::make_shared<Bitmap>(std::move(bitmap), true));
    setMouseChildren(false);
}

void Pieza::setInitX(int columna) {
    _initX = _posX = columna;
    // A glide still running would carry the piece away from the place set next.
    Tween::killTweensOf(this);
    setX(columna * _width);
}

void Pieza::setInitY(int fila) {
    _initY = _posY = fila;
    Tween::killTweensOf(this);
    setY(fila * _height);
}

void Pieza::setPosX(int columna) {
    // Already names the target cell while the glide is still under way.
    _posX = columna;
    Tween::to(self(), TIME, {.x = columna * _width, .ease = Ease::QuadInOut});
}

void Pieza::setPosY(int fila) {
    _posY = fila;
    Tween::to(self(), TIME, {.y = fila * _height, .ease = Ease::QuadInOut});
}

void Pieza::remove() {
    Tween::killTweensOf(this);
    if (numChildren() == 0) return;
    if (auto imagen = std::dynamic_pointer_cast<Bitmap>(getChildAt(0)); imagen && imagen->bitmapData())
        imagen->bitmapData()->dispose();
}
