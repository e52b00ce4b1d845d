#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"

#include <QMap>
#include <QString>
#include <functional>

struct RespuestaBD;

// Scoring of a solved puzzle in `funciones`: the four result panels of the puzzle's page, the
// score, its row in the score database, the best-score marker and the count-up that shows it all.
class funcionesResultado : public funcionesParte<funcionesResultado> {
public:
    // The count-up's targets and number fields by panel kind ("puntos1" level points, "puntos2"
    // time bonus, "puntos3" total, "puntos4" moves bonus).
    QMap<QString, int> ptsActuales;
    QMap<QString, Ptr<TextField>> ptsActualesClip;
    // Drives every step of the sequence after a solve; stopping its animations stops it.
    Ptr<Sprite> clipFalso = std::make_shared<Sprite>();

    // One result panel of kind `tipo`: heading, rule and number (in a container "puntos").
    Ptr<Sprite> creoResultado(const QString &tipo);
    void puzzleResuelto();
    // The expected time (0) or the moves par (1) of the current N.
    int calcPuntos(int cual = 0) const;
    void pongoResultado();
    // The best-score answer for game `partida`.
    void puntuacionMasAlta(const RespuestaBD &respuesta, int partida);
    void animoResultado();
    void volverAJugarPuzzle();
    // A new game on the solved page (play again, a new level): the sequence stops, nothing of the
    // last result stays on the page, and the board comes back over it, fading in over half a
    // second when `fundir` (then `tapado` runs) or at once.
    void tapoResultado(bool fundir, std::function<void()> tapado = {});
    // Stops the sequence after a solve at once, wherever it is.
    void paroResultado();
    // The game last solved, as its best-score query carries it.
    int partidaActual() const { return partida_; }

private:
    void cuento(const QString &tipo, double desde, bool total);
    void muestroPanel(const Ptr<Sprite> &panel);
    void muestroBest();

    int partida_ = 0;       // the game last solved
    bool contando_ = false; // its count-up runs
    double inicio_ = 0;     // when it started, ms on the Ticker
};
