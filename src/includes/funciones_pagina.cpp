#include "includes/funciones_pagina.h"

#include "Main.h"
#include "includes/funciones.h"
#include "platform/anim/Tween.h"
#include "platform/ui/TouchScroller.h"

#include <algorithm>

namespace {

struct Boton {
    const char *nombre;
    const char *imagen;
    QPointF tam; // design pixels
};

const std::array<Boton, funcionesPagina::numBotonesPagina> botones{{
    {"btnVolverLista", "imgs/btnVolverLista.png", {75, 73}},
    {"btnVolverJugar", "imgs/btnVolverJugar.png", {77, 77}},
    {"btnAnterior", "imgs/btnAnterior.png", {85, 73}},
    {"btnSiguiente", "imgs/btnSiguiente.png", {85, 73}},
}};

constexpr double altoFila = 77; // design pixels: the tallest of the four buttons
// The indicator is a sixth of a margen thick and stands that far inside the page's right edge.
constexpr double grosorIndicador = 1.0 / 6;

// Top left corner of button `i`: the back and play-again buttons from the left, previous and next
// from the right, each a margen apart, every bottom a margen above the screen's bottom.
QPointF esquinaBoton(size_t i) {
    const double f = Main::factor, m = Main::margen, W = Main::anchoSeccion;
    const auto ancho = [f](size_t k) { return botones[k].tam.x() * f; };
    const double xSiguiente = W - 2 * m - ancho(3);
    const std::array<double, botones.size()> x{2 * m, 2 * m + ancho(0) + m, xSiguiente - m - ancho(2),
                                               xSiguiente};
    return {x[i], Main::alto - m - botones[i].tam.y() * f};
}

TouchScroller *ventanaDe(const DisplayObject &objeto) {
    for (Container *c = objeto.parent(); c; c = c->parent())
        if (auto *ventana = dynamic_cast<TouchScroller *>(c)) return ventana;
    return nullptr;
}

} // namespace

Ptr<Sprite> funcionesPagina::creoBotonesPagina(const AccionesPagina &acciones) {
    auto fila = std::make_shared<Sprite>();
    fila->setName(QStringLiteral("botonesPagina"));
    for (size_t i = 0; i < botones.size(); ++i)
        fila->addChild(creoBotonPagina(BotonPagina(i), acciones[i]));
    return fila;
}

Ptr<Sprite> funcionesPagina::creoBotonPagina(BotonPagina i, Listener accion) {
    auto alTocar = [op = std::move(accion)](const Event &e) {
        if (op && !Main::_isMouseMoved) op(e);
    };
    auto boton = funcionesMenu::creoBotonImagen(QString::fromLatin1(botones[i].imagen), botones[i].tam,
                                                QString::fromLatin1(botones[i].nombre), alTocar);
    boton->setPosition(esquinaBoton(i).x(), esquinaBoton(i).y());
    // Halfway to the buttons beside it, down to the screen's bottom and up to the scrolling texts.
    const double f = Main::factor, m = Main::margen;
    const QPointF tam = botones[i].tam * f;
    const double encima = altoFila * f - tam.y() + m;
    funcionesFabrica::amplioToque(*boton, QRectF(-m / 2, -encima, tam.x() + m, encima + tam.y() + m));
    return boton;
}

QPointF funcionesPagina::puntoBotonPagina(BotonPagina i) {
    return esquinaBoton(i) + QPointF(botones[i].tam.x() * Main::factor / 2, 0);
}

double funcionesPagina::altoTextosPagina() {
    return Main::alto - 2 * Main::margen - altoFila * Main::factor;
}

Ptr<TouchScroller> funcionesPagina::montoPagina(const Ptr<Sprite> &pagina, const Ptr<Sprite> &textos,
                                                const Ptr<Sprite> &botonesFila) {
    const double W = Main::anchoSeccion, alto = altoTextosPagina();
    Graphics &fondo = pagina->graphics();
    fondo.clear();
    fondo.beginFill(Main::colorFondo);
    fondo.drawRect(0, 0, W, Main::alto);
    fondo.endFill();
    textos->setName(QStringLiteral("elcontenido"));
    textos->setPosition(0, 0);

    Ptr<TouchScroller> ventana;
    const double bajoTextos = textos->bounds().bottom();
    if (bajoTextos <= alto) {
        pagina->addChild(textos);
    } else {
        // A transparent backing a margen below the last text: the whole width takes the drag, and
        // scrolled to its end the texts stop a margen above the band.
        textos->graphics().beginFill(0, 0);
        textos->graphics().drawRect(0, 0, W, bajoTextos + Main::margen);
        textos->graphics().endFill();
        ventana = Main::_funciones->creoScroll(pagina, textos, alto, QPointF(0, 0));
        ventana->showIndicator(Main::colorTextoGris, grosorIndicador * Main::margen);
        // A finger on the page takes over from a scroll that shows something.
        const DisplayObject *v = ventana.get();
        ventana->addEventListener(EventType::Press, [v](const Event &) { Tween::killTweensOf(v); });
    }
    pagina->addChild(botonesFila);
    return ventana;
}

void funcionesPagina::muestroEnPagina(const DisplayObject &objeto, double segundos, double retardo) {
    TouchScroller *ventana = ventanaDe(objeto);
    if (!ventana) return;
    const double bajo = objeto.bounds(ventana->content().get()).bottom();
    const double hasta = std::min(ventana->maxPosition(), bajo + Main::margen - ventana->windowHeight());
    if (hasta <= ventana->position()) return;
    Tween::to(ventana->self(), segundos,
              {.custom = {{QStringLiteral("posicion"), hasta, [ventana] { return ventana->position(); },
                           [ventana](double p) { ventana->scrollTo(p); }}},
               .ease = Ease::CircOut,
               .delay = retardo});
}

void funcionesPagina::vuelvoArriba(const Ptr<Sprite> &pagina) {
    if (!pagina) return;
    const auto ventana =
        std::dynamic_pointer_cast<TouchScroller>(pagina->getChildByName(QStringLiteral("elscroll")));
    if (!ventana) return;
    Tween::killTweensOf(ventana.get());
    ventana->scrollToStart(false);
}
