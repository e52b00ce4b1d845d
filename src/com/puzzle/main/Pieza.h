#pragma once

#include "platform/scene/BitmapData.h"
#include "platform/scene/Sprite.h"

// One piece of the sliding puzzle: a container holding its own bitmap, drawn with smoothing, that
// stands at column x its width and row x its height.
class Pieza : public Sprite {
public:
    static constexpr double TIME = 0.15; // seconds of a move

    explicit Pieza(Ptr<BitmapData> bitmap);

    int initX() const { return _initX; }
    int initY() const { return _initY; }
    // Sets the home and the current cell and places the piece there at once.
    void setInitX(int columna);
    void setInitY(int fila);
    int posX() const { return _posX; }
    int posY() const { return _posY; }
    // Sets the current cell; the piece glides there over TIME with a quadratic ease-in-out.
    void setPosX(int columna);
    void setPosY(int fila);
    // Stops the piece's animations and frees its bitmap.
    void remove();

    double _width, _height;
    int _initX = 0, _initY = 0, _posX = 0, _posY = 0;
};
