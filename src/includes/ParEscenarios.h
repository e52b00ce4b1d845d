#pragma once

#include "platform/scene/Sprite.h"

#include <QPointF>
#include <QString>
#include <functional>

class DisplayObject;

// Two alternating page stages, A and B, of the myths section (the plates' or the puzzles'), and
// the slides between them and to the list. A stage holds the solution page "contenidoMito" under
// the holder "lalamina". The current stage is B when B stands at x = 0, otherwise A.
struct ParEscenarios {
    // Transition codes: how the stage being filled comes in.
    static constexpr int desdeLista = 1;      // opened from the list: A
    static constexpr int anteriorDesdeA = 2;  // previous while A is current: B
    static constexpr int siguienteDesdeA = 3; // next while A is current: B
    static constexpr int siguienteDesdeB = 4; // next while B is current: A
    static constexpr int anteriorDesdeB = 5;  // previous while B is current: A

    Ptr<Sprite> *a;
    Ptr<Sprite> *b;

    // A text of the configuration document, and the design size (w, h) of an asset element.
    static QString textoXml(const QString &ruta);
    static QPointF tamXml(const QString &ruta);
    // The scale at which a plate of the design size covers the whole section.
    static double escalaCubierta();
    // Main::preguntaActual moved by `paso` with wrap-around, passing over coming-soon questions;
    // at the latest it comes back to the question on show.
    static int preguntaTras(int paso);

    static ParEscenarios laminas();
    static ParEscenarios puzzles();

    // Stage A (1) or B (2), and the one a transition code fills.
    const Ptr<Sprite> &escenario(int cual) const { return cual == 2 ? *b : *a; }
    static int cualDeCodigo(int codigo) {
        return codigo == anteriorDesdeA || codigo == siguienteDesdeA ? 2 : 1;
    }
    static Ptr<Sprite> pagina(const Ptr<Sprite> &escenario);
    static Ptr<Sprite> soporte(const Ptr<Sprite> &escenario);
    bool bEsActual() const;
    int cualActual() const { return bEsActual() ? 2 : 1; }
    bool bEncimaDeA() const;
    // A stays above B between visits of the list, so a step to the previous page always brings
    // its stage in from the left and B's opaque page, parked a third to the right, never covers A.
    void aEncima() const;

    // Empties the page and the holder of stage A (1) or B (2), freeing every picture met (and
    // what `liberoCargador` frees of each holder child), and hides it; the caller runs the memory clean-up.
    void vacio(int cual, const std::function<void(DisplayObject &hijo)> &liberoCargador) const;

    // Chooses the code of a step (+1 next, -1 previous) and the stacking order: for next the
    // current stage lies on top and leaves to the left, uncovering the new one; for previous the
    // new one lies on top and comes in from the left edge.
    int preparoPaso(int paso) const;
    // Runs the transition of a code from 2 to 5: the outgoing stage slides away and `vacio` gets
    // its number at the end; the incoming one slides to x = 0 and `llegada` runs at the end.
    void transicion(int codigo, std::function<void(int cual)> vacio, std::function<void()> llegada) const;
    // The list slides back in and the current stage a third to the right, after a short wait;
    // at the end the stacking order is restored, both stages parked, the list takes touch again
    // and `llegada` runs.
    void vuelvoALista(std::function<void()> llegada) const;
};
