#pragma once

#include "com/puzzle/main/PuzzleDeslizante.h"
#include "platform/scene/PictureLoader.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QString>
#include <functional>

// A question's plate made a sliding puzzle: it loads the plate, keeps the part that covers the
// section as the board picture and builds the board ("puzzleDeslizante") from it at
// Main::_numPiezas pieces per side. It tells its caller when the board exists, when the plate
// failed, when a countdown should run before a game, and when a game has been solved. Create with
// CargarImagenPuzzle::create: loading needs the finished object (its weak self).
class CargarImagenPuzzle : public Sprite {
public:
    struct Avisos {
        std::function<void(int numLamina, const Ptr<PuzzleDeslizante> &tablero)> cargado;
        std::function<void()> fallido;
        std::function<void(const Ptr<PuzzleDeslizante> &tablero)> cuentaAtras;
        std::function<void()> resuelto;
        // Whether the board is on screen: its clock counts only then.
        std::function<bool()> alaVista;
        // The board's seconds or moves changed.
        std::function<void(const PuzzleDeslizante &tablero)> contado;
    };
    static Ptr<CargarImagenPuzzle> create(const QString &url, QPointF tam, int numLamina, double escala,
                                          Avisos avisos);
    CargarImagenPuzzle(const QString &url, QPointF tam, int numLamina, double escala, Avisos avisos);
    ~CargarImagenPuzzle() override;

    // A new game on the same board, after a countdown; the board is not re-cut.
    void reloadPuzzle();
    // Stops the board's clock.
    void cierroPuzzle();
    // Re-cuts the board for the current Main::_numPiezas and runs a countdown before the game.
    void nuevoPuzzle();
    // Shows the whole picture until the next press on the board, or hides it.
    void ayudaPuzzle();
    // Frees the board picture and the pieces' bitmaps; a plate still on its way is not cut.
    void disposeBM();

    QString url;
    QPointF tam;
    int _numLamina;
    double _escala;
    Ptr<BitmapData> _bitmap;
    Ptr<PuzzleDeslizante> _puzzleDeslizante;

private:
    void cargo();
    void llegada(const LoadedPicture &imagen);
    void desarmoVigia();

    PictureLoader::Ticket carga_ = 0;
    Avisos avisos_;
    int vigia_ = 0; // the board's press listener that hides the whole picture
};
