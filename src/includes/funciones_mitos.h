#pragma once

#include "includes/funciones_parte.h"
#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/TouchScroller.h"

#include <QString>

// The myths section of `funciones`: the Discover/Play submenu with its explanation, the question
// list with its mode toggles, and the page stages that the plate viewer and the puzzle fill. All
// of it lives in Main::_mitos: the list Main::_preguntas (stages under the list), the level-choice
// screen Main::_nivelPz and the submenu Main::_submenuMitos on top.
class funcionesMitos : public funcionesParte<funcionesMitos> {
public:
    // Builds the section, once per run: the submenu, its explanation panel, the list's screen
    // hidden beneath and the level-choice screen parked a third of the section to the right.
    void cargoMitos();
    // Leave the submenu for the list, in Discover or in Play mode (Main::tipoMitos is already set).
    void inicioMitosDescubre();
    void inicioMitosJugar();
    // The list screen: header toggles, one row per question, a scroll window when the rows do not
    // fit, and the four page stages under the list.
    void creoPreguntas();
    // The row of question `pregunta` in `filas`, below the rows already there.
    void creoPregunta(int pregunta, const Ptr<Sprite> &filas);
    // The coming-soon ribbon across the right end of `fila`.
    void creoProximamente(const Ptr<Sprite> &fila);
    // A Play-mode row: the list slides out and the level-choice screen in, which takes no touch
    // until its slide has ended.
    void muestroNivelPuzzle();
    // The myths button inside the section: back to the question list from whatever screen shows
    // (a plate, the level choice, a board or its result), leaving a game as its close button does.
    void vuelvoAPreguntas();

    // After a language switch: the submenu's mode buttons and the explanation panel built again
    // for their new texts, the panel shown as it was; the question list, once built, laid out again.
    void recolocoMitos();

    // A slide between the section's screens, or a plate load, runs: rows ignore taps.
    bool mitosOcupado();

private:
    void entroEnModo(bool descubre);
    void abroPregunta(int pregunta);
    void creoBotonesModo();
    // The header's two toggles over `listado` (built again in their places when they exist) and
    // their hints; notes the header's bottom.
    void creoCabecera(const Ptr<Sprite> &listado);
    // The list's layout, at build and after a language switch: each row as tall as its title
    // needs, the rows stacked below the header, a scroll window (kept at its place) when they do
    // not fit.
    void colocoPreguntas();
    // After a language switch: the toggles built again for their labels, the list laid out again.
    void recolocoPreguntas();
    // Opaque and inert for the mode in use, dim and reacting for the other.
    void marcoInterruptores();
    void creoEscenarios();
    // The hint of the question rows, on the first row that opens, made once.
    void creoPistaFilas(const Container &filas);
    // The level choice slides away to the right and the list comes back.
    void cierroNivelPuzzle();

    // The header toggles, Discover first, and the header's bottom.
    Ptr<Sprite> interruptorDescubre_, interruptorJuega_;
    double finCabecera_ = 0;
    // The question rows and, while they do not fit below the header, the window they scroll in.
    Ptr<Sprite> filas_;
    Ptr<TouchScroller> scrollFilas_;
};
