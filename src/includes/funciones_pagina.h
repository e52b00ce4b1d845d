#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Sprite.h"

#include <QPointF>
#include <array>

class DisplayObject;
class TouchScroller;

// The solution page shared by the plate viewer and the solved puzzle: its texts stacked from the
// top and the row of four buttons, which always stands where it stands on a page that fits the
// screen (its bottom a margen above the screen's bottom, over a band of the page's background).
// Texts that reach into that band scroll in a window above it; the buttons never move.
class funcionesPagina {
public:
    // The row's buttons, from left to right.
    enum BotonPagina : size_t { volverListaPagina, volverJugarPagina, anteriorPagina, siguientePagina };
    static constexpr size_t numBotonesPagina = 4;
    using AccionesPagina = std::array<Listener, numBotonesPagina>;

    // The row "botonesPagina", at the page's origin, holding "btnVolverLista", "btnVolverJugar",
    // "btnAnterior" and "btnSiguiente" with `acciones` in that order. A tap is ignored while
    // Main::_isMouseMoved is raised (the release that ends a scroll).
    static Ptr<Sprite> creoBotonesPagina(const AccionesPagina &acciones);
    // Button `i` of the row alone, where it stands in the row (a plate's strips cover the row).
    static Ptr<Sprite> creoBotonPagina(BotonPagina i, Listener accion);
    // Top centre of button `i` in section coordinates: where its help hint points.
    static QPointF puntoBotonPagina(BotonPagina i);
    // The top of the buttons' band: texts reaching below it scroll.
    static double altoTextosPagina();
    // Lays out `pagina`: paints its background (section width x screen height), adds `textos`
    // (stacked from y 0; named "elcontenido") and then `botones`. When the texts reach into the
    // band they go into a scroll window "elscroll" as high as the band's top, with a scroll
    // indicator; it is given back (null when the texts fit). Anything added to the page later,
    // such as the large picture, lies above both.
    static Ptr<TouchScroller> montoPagina(const Ptr<Sprite> &pagina, const Ptr<Sprite> &textos,
                                          const Ptr<Sprite> &botones);
    // Scrolls the page window holding `objeto` until all of it shows above the band, over
    // `segundos` after `retardo` with a circular ease-out. A finger on the page stops it. Nothing
    // happens when `objeto` shows already or its page does not scroll.
    static void muestroEnPagina(const DisplayObject &objeto, double segundos, double retardo);
    // Puts the window of `pagina` back at its top at once (nothing when the page does not scroll).
    static void vuelvoArriba(const Ptr<Sprite> &pagina);
};
