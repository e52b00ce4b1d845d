#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QString>
#include <memory>
#include <vector>

class CargarImagenPuzzle;
class PuzzleDeslizante;
class Timer;

// Play mode of the myths section in `funciones`: the level-choice screen Main::_nivelPz and the
// level panel Main::_nivelPz2 with their piece chips, the puzzle stages Main::_puzzle (A) and
// Main::_puzzle2 (B), the 3-2-1 countdown before each game, the puzzle submenu of the side menu,
// and the moves between puzzles and back to the list.
class funcionesPuzzle : public funcionesParte<funcionesPuzzle> {
public:
    void creoNivel();
    void creoNivel2();
    // One level block (label, gauge, three chips from N = `primeraN`) in `pantalla`.
    Ptr<Sprite> creoBloqueNivel(int nivel, int encendidos, int primeraN, bool enPanel);
    // Six squares, those up to `encendidos` lit.
    Ptr<Sprite> creoBloques(int encendidos);
    // The chip "ficha_<nivel>_<posicion>_<n>".
    Ptr<Sprite> creoFicha(int nivel, int posicion, int n, bool enPanel);

    void inicioMitosJugar2();
    void cambioNivelJugar();
    void nivelPuzzle();
    void verPuzzle();
    void cerrarPuzzle();
    void cargoPuzzle(int pregunta, int numLamina = 1);
    void muevoPuzzle(int numLamina, const Ptr<PuzzleDeslizante> &tablero);
    // 6 s of 3, 2, 1 over the section, then the game on `tablero` starts.
    void activoContador(const Ptr<PuzzleDeslizante> &tablero);
    // A countdown left for another screen stops with its sound, the board unplayed; when the
    // game shows again (the section, no credits over it), it starts again from 3.
    void apartoCuenta();
    void retomoCuenta();
    // 1: the section buttons leave the side menu for the puzzle submenu; 2: back. A game left
    // for another section keeps running behind it: the swap stops nothing.
    void cambioMenuPuzzle(int sentido = 1);
    void puzzleAnterior(const Event &e = {});
    void puzzleSiguiente(const Event &e = {});
    void volverListaPuzzle(const Event &e = {});
    void vacioPuzzle(int cual = 1);

    // The current stage (B when it stands at x = 0, otherwise A) and its puzzle loader (null when
    // its plate has not arrived or failed).
    static const Ptr<Sprite> &escenarioPuzzle();
    static Ptr<CargarImagenPuzzle> cargadorActual();
    // A transition, a load or the countdown runs: navigation, chips and the submenu ignore taps.
    bool puzzleOcupado() const { return ocupado_ || enCuentaAtras_; }
    bool enCuentaAtras() const { return enCuentaAtras_; }
    // Marks the chip of the current Main::_numPiezas on the level-choice screen or the panel.
    void marcoFicha(bool enPanel);
    // While the board covers its page whole, the page is not drawn (it would cost every frame of
    // a game for nothing); it shows from the solve on, while the board fades away.
    static void cubroPagina(const Ptr<Sprite> &pagina, bool cubierta);
    // The level, whole-picture and close buttons of the submenu: inert during the countdown.
    static void botonesJuego(bool activos);
    // The board of the current game is on screen: the myths section shows, with neither the help
    // overlay nor the credits over it. Its clock counts only then.
    static bool tableroALaVista();
    // The clock (m:ss) and the move count, in the bar above the puzzle buttons.
    static void pongoMarcador(int segundos, int movimientos);
    // The puzzle's screen (a board, its countdown or its result) is the one the section shows.
    static bool enPuzzle();

private:
    struct Fichas {
        std::vector<Ptr<Sprite>> todas;
        Ptr<Sprite> marcada;
    };
    Fichas &fichas(bool enPanel) { return enPanel ? fichasPanel_ : fichasNivel_; }
    void tocoFicha(const Ptr<Sprite> &ficha, int n, bool enPanel);
    void creoPaginaPuzzle(const Ptr<Sprite> &pagina, const QString &ruta);
    void puzzleFallido();
    void paso(int paso);
    void finCuenta(const std::weak_ptr<PuzzleDeslizante> &tablero);
    // Ends a countdown at once, wherever it is: the layer goes, the board is left unplayed.
    void paroCuenta();

    Fichas fichasNivel_, fichasPanel_;
    bool ocupado_ = false;
    bool enCuentaAtras_ = false;
    std::shared_ptr<Timer> cuenta_;
    std::weak_ptr<PuzzleDeslizante> tableroCuenta_;  // the board whose countdown runs
    std::weak_ptr<PuzzleDeslizante> cuentaApartada_; // the board whose countdown was left
};
