// The moving parts of the plate viewer: the strips, the stage transitions, previous and next, play
// again and the return to the list.
#include "includes/funciones_lamina.h"

#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "includes/funciones.h"
#include "includes/funciones_pagina.h"
#include "includes/pasoPregunta.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Tween.h"
#include "platform/media/AudioEngine.h"
#include "platform/xml/Xml.h"

#include <array>

namespace {

constexpr double umbralSalida = 0.6; // of the screen height: a strip released beyond it leaves
constexpr double deslizTercio = 0.5; // seconds of a strip's slide
constexpr double retardoVeredicto = 0.1;
constexpr double fundidoVeredicto = 1.0;
constexpr double deslizEscenario = 1.0;
constexpr double retardoEscenario = 0.5;
constexpr double deslizVuelta = 1.4; // the return to the list, after retardoEscenario
constexpr double holguraSalida = 5;  // pixels beyond the section's left edge

const QString temaPrincipal = QStringLiteral("sonidos/TEMA_PRINCIPAL.mp3");

// One transition: the screen that leaves (to salidaW x W + salidaExtra, emptied when it is a
// stage) and the stage that comes in to x = 0, placed first at W / 3 when `desdeTercio`.
struct Transicion {
    Ptr<Sprite> *saliente;
    double salidaW;
    double salidaExtra;
    int vacioSaliente; // 0: the list, which stays
    Ptr<Sprite> *entrante;
    bool desdeTercio;
    double retardo;
};

const std::array<Transicion, 5> transiciones{{
    {&Main::_preguntasListado, -1, -holguraSalida, 0, &Main::_lamina, false, 0},
    {&Main::_lamina, 1.0 / 3, 0, 1, &Main::_lamina2, false, retardoEscenario},
    {&Main::_lamina, -1, 0, 1, &Main::_lamina2, true, retardoEscenario},
    {&Main::_lamina2, -1, -holguraSalida, 2, &Main::_lamina, true, retardoEscenario},
    {&Main::_lamina2, 1.0 / 3, 0, 2, &Main::_lamina, false, retardoEscenario},
}};

QList<Ptr<Sprite>> tercios() {
    QList<Ptr<Sprite>> lista;
    for (const QVariant &v : Main::arrayLamina)
        if (auto t = v.value<Ptr<Sprite>>()) lista.append(t);
    return lista;
}

bool proximamente(int pregunta) {
    return Main::XmlExterno &&
           Main::XmlExterno->text(QStringLiteral("mitos/preguntas/pregunta[%1]/tipo").arg(pregunta)) ==
               u"proximamente";
}

} // namespace

bool funcionesLamina::bEncimaDeA() {
    const Container *grupo = Main::_lamina->parent();
    return grupo && grupo->getChildIndex(Main::_lamina2.get()) > grupo->getChildIndex(Main::_lamina.get());
}

bool funcionesLamina::bEsActual() {
    return Main::_lamina2->x() == 0;
}

void funcionesLamina::laminaFallida() {
    finTransicion();
}

void funcionesLamina::finTransicion() {
    ocupada_ = false;
}

void funcionesLamina::laminaCortada(CargarImagenLamina &lamina) {
    Main::arrayLamina.clear();
    for (const Ptr<Sprite> &tercio : {lamina.parte1, lamina.parte2, lamina.parte3}) {
        muevoTercioLamina(tercio, tercio->x());
        Main::arrayLamina.append(QVariant::fromValue(tercio));
    }
    muevoLamina(lamina._numLamina);
}

void funcionesLamina::muevoTercioLamina(const Ptr<Sprite> &tercio, double x) {
    Sprite *t = tercio.get();
    t->addEventListener(EventType::Press, [t, x](const Event &) {
        const double alto = Main::alto;
        t->startDrag(false, QRectF(x, -alto, 0, 2 * alto));
    });
    const auto suelto = [t](const Event &) {
        if (!t->dragging()) return;
        t->stopDrag();
        t->setMouseEnabled(false);
        const double alto = Main::alto, y = t->y();
        const bool fuera = y < -umbralSalida * alto || y > umbralSalida * alto;
        const double destino = !fuera ? 0 : y < 0 ? -alto : alto;
        const Ptr<DisplayObject> tira = t->self();
        Tween::to(
            tira, deslizTercio,
            {.y = destino, .ease = Ease::CircOut, .onComplete = weakly(tira, [fuera](DisplayObject &tira_) {
                                                      static_cast<Sprite &>(tira_).setMouseEnabled(true);
                                                      if (fuera) Main::_funciones->tercioFuera();
                                                  })});
    };
    t->addEventListener(EventType::Release, suelto);
    t->addEventListener(EventType::RollOut, suelto);
}

void funcionesLamina::tercioFuera() {
    if (++lamDes < 3) return;
    lamDes = 0;
    if (claimActual) {
        claimActual->setAlpha(0);
        Tween::to(claimActual, fundidoVeredicto,
                  {.alpha = 1, .ease = Ease::CircOut, .delay = retardoVeredicto});
        // On a page taller than the screen the texts scroll as it fades in, until it shows whole.
        funcionesPagina::muestroEnPagina(*claimActual, fundidoVeredicto, retardoVeredicto);
    }
    _laminaDescubierta = true;
    Main::_pantalla = QStringLiteral("laminaDescubierta");
}

void funcionesLamina::muevoLamina(int numLamina) {
    Q_ASSERT(numLamina >= desdeLista && numLamina <= anteriorDesdeB);
    const Transicion &t = transiciones[size_t(numLamina - 1)];
    Main::_contenidoMitosDescubre->setVisible(true);
    Main::_contenidoMitosJuega->setVisible(false);
    Main::_pantalla = QStringLiteral("lamina");
    const double W = Main::anchoSeccion;

    const int vacio = t.vacioSaliente;
    Tween::to(*t.saliente, deslizEscenario,
              {.x = t.salidaW * W + t.salidaExtra,
               .delay = t.retardo,
               .onComplete = weakly(Main::_funciones, [vacio](funciones &f) {
                   if (vacio) f.vacioLamina(vacio);
               })});
    if (t.desdeTercio) (*t.entrante)->setX(W / 3);
    Tween::to(*t.entrante, deslizEscenario,
              {.x = 0, .delay = t.retardo, .onComplete = weakly(Main::_funciones, [](funciones &f) {
                                               f.finTransicion();
                                           })});
}

void funcionesLamina::volverAJugarLamina(const Event &) {
    lamDes = 0;
    Main::_pantalla = QStringLiteral("lamina");
    const QList<Ptr<Sprite>> lista = tercios();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const bool ultimo = i == lista.size() - 1;
        Tween::to(lista[i], deslizTercio,
                  {.y = 0, .ease = Ease::CircOut, .onComplete = weakly(lista[i], [ultimo](Sprite &tercio) {
                                                      tercio.setMouseEnabled(true);
                                                      const Ptr<Sprite> &veredicto =
                                                          Main::_funciones->claimActual;
                                                      if (ultimo && veredicto) veredicto->setAlpha(0);
                                                  })});
    }
}

void funcionesLamina::volverLista(const Event &) {
    funciones &fn = *Main::_funciones;
    if (fn.sonido) fn.sonido->fuarasonido();
    volverAJugarLamina();
    Main::_pantalla = QStringLiteral("preguntas");
    ocupada_ = true;

    const bool bEncima = bEncimaDeA();
    const Ptr<Sprite> &lista = Main::_preguntasListado;
    const bool listaToca = lista->mouseEnabled(), hijosTocan = lista->mouseChildren();
    lista->setMouseEnabled(false);
    lista->setMouseChildren(false);
    const double W = Main::anchoSeccion;
    Tween::to(lista, deslizVuelta, {.x = 0, .delay = retardoEscenario});
    const Ptr<Sprite> &actual = bEsActual() ? Main::_lamina2 : Main::_lamina;
    Tween::to(actual, deslizVuelta,
              {.x = W / 3,
               .delay = retardoEscenario,
               .onComplete = weakly(Main::_funciones, [bEncima, listaToca, hijosTocan, W](funciones &f) {
                   if (bEncima) Main::_lamina->parent()->swapChildren(Main::_lamina, Main::_lamina2);
                   Main::_lamina->setX(W / 3);
                   Main::_lamina2->setX(W / 3);
                   f.vacioLamina(1);
                   f.vacioLamina(2);
                   Main::_preguntasListado->setMouseEnabled(listaToca);
                   Main::_preguntasListado->setMouseChildren(hijosTocan);
                   f.sonido = CargarSonido::crear(temaPrincipal);
                   f.finTransicion();
               })});
}

void funcionesLamina::laminaAnterior(const Event &) {
    paso(-1);
}

void funcionesLamina::laminaSiguiente(const Event &) {
    paso(1);
}

void funcionesLamina::paso(int paso) {
    funciones &fn = *Main::_funciones;
    if (fn.sonido)
        fn.sonido->fuarasonidototal();
    else
        AudioEngine::instance().stopAll();

    const int pregunta =
        pasoPregunta(int(Main::preguntaActual), paso, int(Main::totalPreguntas), proximamente);
    Main::preguntaActual = pregunta;

    // For next the current stage lies on top and leaves to the left, uncovering the new one; for
    // previous the new one lies on top and comes in from the left edge.
    const bool bActual = bEsActual(), bEncima = bEncimaDeA();
    const double W = Main::anchoSeccion;
    Container *grupo = Main::_lamina->parent();
    int codigo = 0;
    if (paso > 0) {
        codigo = bActual ? siguienteDesdeB : siguienteDesdeA;
        if (bActual != bEncima) grupo->swapChildren(Main::_lamina, Main::_lamina2);
    } else if (!bActual) {
        codigo = anteriorDesdeA;
        if (!bEncima) {
            Main::_lamina2->setX(-W);
            grupo->swapChildren(Main::_lamina, Main::_lamina2);
        }
    } else {
        codigo = anteriorDesdeB;
        if (bEncima) {
            Main::_lamina->setX(-W);
            grupo->swapChildren(Main::_lamina, Main::_lamina2);
        }
    }
    cargoLamina(pregunta, codigo);
    volverAJugarLamina();
}
