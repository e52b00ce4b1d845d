// The moving parts of the plate viewer: the strips, the stage transitions, previous and next, play
// again and the return to the list.
#include "includes/funciones_lamina.h"

#include "Main.h"
#include "components/CargarImagenLamina.h"
#include "includes/ParEscenarios.h"
#include "includes/funciones.h"
#include "includes/funciones_pagina.h"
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
constexpr double holguraSalida = 5; // pixels beyond the section's left edge

QList<Ptr<Sprite>> tercios() {
    QList<Ptr<Sprite>> lista;
    for (const QVariant &v : Main::arrayLamina)
        if (auto t = v.value<Ptr<Sprite>>()) lista.append(t);
    return lista;
}

} // namespace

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
    const auto suelto = [t, visor = weakWhole()](const Event &) {
        if (!t->dragging()) return;
        t->stopDrag();
        t->setMouseEnabled(false);
        const double alto = Main::alto, y = t->y();
        const bool fuera = y < -umbralSalida * alto || y > umbralSalida * alto;
        const double destino = !fuera ? 0 : y < 0 ? -alto : alto;
        const Ptr<DisplayObject> tira = t->self();
        Tween::to(tira, deslizTercio,
                  {.y = destino,
                   .ease = Ease::CircOut,
                   .onComplete = weakly(tira, [fuera, visor](DisplayObject &tira_) {
                       static_cast<Sprite &>(tira_).setMouseEnabled(true);
                       if (const auto fn = visor.lock(); fuera && fn) fn->tercioFuera();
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
    volverSobreTiras(false);
    whole().vigiloPantalla();
}

void funcionesLamina::volverSobreTiras(bool visible) {
    const ParEscenarios par = ParEscenarios::laminas();
    for (int cual : {1, 2})
        if (const Ptr<DisplayObject> boton =
                par.escenario(cual)->getChildByName(QStringLiteral("volverSobreTiras")))
            boton->setVisible(visible);
}

void funcionesLamina::muevoLamina(int numLamina) {
    Q_ASSERT(numLamina >= desdeLista && numLamina <= anteriorDesdeB);
    Main::_contenidoMitosDescubre->setVisible(true);
    Main::_contenidoMitosJuega->setVisible(false);
    Main::_pantalla = QStringLiteral("lamina");
    auto fin = weaklyWhole([](funciones &f) { f.finTransicion(); });
    if (numLamina != desdeLista) {
        ParEscenarios::laminas().transicion(
            numLamina, weaklyWhole([](funciones &f, int cual) { f.vacioLamina(cual); }), fin);
        return;
    }
    Tween::to(Main::_preguntasListado, deslizEscenario, {.x = -(Main::anchoSeccion + holguraSalida)});
    Tween::to(Main::_lamina, deslizEscenario, {.x = 0, .onComplete = fin});
}

void funcionesLamina::volverAJugarLamina(const Event &) {
    lamDes = 0;
    Main::_pantalla = QStringLiteral("lamina");
    volverSobreTiras(true);
    const QList<Ptr<Sprite>> lista = tercios();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const bool ultimo = i == lista.size() - 1;
        Tween::to(lista[i], deslizTercio,
                  {.y = 0,
                   .ease = Ease::CircOut,
                   .onComplete = weakly(lista[i], [ultimo, visor = weakWhole()](Sprite &tercio) {
                       tercio.setMouseEnabled(true);
                       const auto fn = visor.lock();
                       if (ultimo && fn && fn->claimActual) fn->claimActual->setAlpha(0);
                   })});
    }
}

void funcionesLamina::volverLista(const Event &) {
    whole().fundoMusica();
    volverAJugarLamina();
    Main::_pantalla = QStringLiteral("preguntas");
    ocupada_ = true;

    ParEscenarios::laminas().vuelvoALista(weaklyWhole([](funciones &f) {
        f.vacioLamina(1);
        f.vacioLamina(2);
        f.empiezoMusica(funcionesSonido::temaPrincipal);
        f.finTransicion();
    }));
}

void funcionesLamina::laminaAnterior(const Event &) {
    paso(-1);
}

void funcionesLamina::laminaSiguiente(const Event &) {
    paso(1);
}

void funcionesLamina::paso(int paso) {
    whole().paroSonidos();

    const int pregunta = ParEscenarios::preguntaTras(paso);
    Main::preguntaActual = pregunta;

    const int codigo = ParEscenarios::laminas().preparoPaso(paso);
    cargoLamina(pregunta, codigo);
    volverAJugarLamina();
}
