#pragma once

#include "com/puzzle/main/Pieza.h"
#include "com/puzzle/main/PuzzleBoard.h"
#include "platform/scene/Bitmap.h"
#include "platform/scene/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

class Timer;

// The sliding puzzle board: a picture cut into N x N pieces over the board's backdrop, the bottom
// right piece taken out to leave the gap. It times the game in whole seconds of play, counted
// only while `alaVista` says the board is seen, and counts the moves; when solved it writes
// Main::_datosPuzzle as [seconds, moves] and tells `alResolver`.
// The rules live in PuzzleBoard; this class keeps the pieces on screen in step with it.
class PuzzleDeslizante : public Sprite {
public:
    // `nivel`: the shuffle factor, raised to 30 when lower.
    explicit PuzzleDeslizante(int nivel);
    ~PuzzleDeslizante() override;

    // Cuts `imagen` into a new N x N board, solved and not playing.
    void updateImage(int n, const Ptr<BitmapData> &imagen);
    // Starts a game: every piece home, the final piece hidden, a shuffle, the counters at 0 and
    // a new clock.
    void play();
    // A press on `pieza` (the move acts on touch-down): the move rule, one move counted whether or
    // not anything moved, then the solved test.
    void muevePieza(Pieza &pieza);
    // Shuffles by _nivel x N probe steps of legal moves; each piece then glides once to its cell.
    void desordena();
    // Whether every movable piece is home; when so the game ends and is reported.
    bool comprueba();
    // Shows or hides the whole picture; pieces take presses only while playing with it hidden.
    void showImageOK(bool show);
    bool getshowImageOK() const { return _show; }
    // Stops the clock; the pieces stay as they are.
    void cierroPuzzle();
    void nuevoNivel(int nivel);
    // Frees every piece's bitmap and takes the pieces and the whole picture off the board.
    void liberoPiezas();

    // The model's view of the grid, column then row: the piece in each cell, null for the gap.
    std::vector<std::vector<Ptr<Pieza>>> tablero;
    Ptr<Pieza> piezaFinal;
    Ptr<Bitmap> imagePuzzle;
    int _num = 0;
    int _max = -1;
    int currentX = 0, currentY = 0;
    bool _show = false;
    bool _playing = false;
    int _nivel;
    int _tiempo = 0;
    int _numMov = 0;
    // Runs every frame of a game, adding the frame's time to the time played while the board is seen.
    std::shared_ptr<Timer> _temporizador;

    // Backdrop, pieces (movable ones in containerPiezas, the final piece beside them in
    // container) and the whole picture on top.
    Ptr<Container> Tablero;
    Ptr<Sprite> container, containerPiezas;

    std::function<void()> alResolver;
    // Whether the board is on screen (none given: always); the clock stands still while it is not.
    std::function<bool()> alaVista;
    // Told whenever the seconds or the moves change, and when a game starts.
    std::function<void()> alContar;

    const PuzzleBoard &modelo() const { return modelo_; }
    // The piece whose home is (columna, fila).
    Ptr<Pieza> pieza(int columna, int fila) const;

private:
    void creoCapas();
    // Puts every piece where the model has it, gliding.
    void sigoModelo();
    void sincronizoTablero();
    void tocanPiezas();
    // Adds the time since the clock's last look, when the board was seen, and counts the seconds.
    void cuentoTiempo();

    PuzzleBoard modelo_;
    std::vector<Ptr<Pieza>> piezas_; // by PuzzleBoard id; the final piece last
    double jugadoMs_ = 0;            // time played in the running game
    double vistoEn_ = 0;             // Ticker time of the clock's last look
};
