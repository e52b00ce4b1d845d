#include "includes/ParEscenarios.h"

#include "Main.h"
#include "includes/funciones.h"
#include "includes/pasoPregunta.h"
#include "platform/anim/Tween.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

constexpr double deslizEscenario = 1.0;
constexpr double retardoEscenario = 0.5;
constexpr double deslizVuelta = 1.4;  // the return to the list, after retardoEscenario
constexpr double holguraSalida = 5;   // pixels beyond the section's left edge
constexpr double anchoPlancha = 2048; // design size every plate is authored at
constexpr double altoPlancha = 1536;

// One transition between the stages: the one that leaves (A or B, to salidaW x W + salidaExtra)
// and the one that comes in to x = 0, placed first at W / 3 when `desdeTercio`.
struct Transicion {
    int saliente;
    double salidaW;
    double salidaExtra;
    bool desdeTercio;
};

// By code, from 2 to 5.
const std::array<Transicion, 4> transiciones{{
    {1, 1.0 / 3, 0, false},
    {1, -1, 0, true},
    {2, -1, -holguraSalida, true},
    {2, 1.0 / 3, 0, false},
}};

} // namespace

void ParEscenarios::vacio(int cual, const std::function<void(DisplayObject &hijo)> &liberoCargador) const {
    const Ptr<Sprite> &e = escenario(cual);
    funciones &fn = *Main::_funciones;
    for (const Ptr<Sprite> &parte : {pagina(e), soporte(e)}) {
        if (!parte) continue;
        if (parte == soporte(e))
            for (const Ptr<DisplayObject> &hijo : parte->children())
                liberoCargador(*hijo);
        funcionesFabrica::olvidoTextos(*parte);
        fn.vaciar(parte);
    }
    e->setVisible(false);
}

QString ParEscenarios::textoXml(const QString &ruta) {
    return funcionesIdioma::documentoActual().text(ruta);
}

QPointF ParEscenarios::tamXml(const QString &ruta) {
    const XmlNode nodo = funcionesIdioma::documentoActual().at(ruta);
    return {nodo.attribute(QStringLiteral("w")).toDouble(), nodo.attribute(QStringLiteral("h")).toDouble()};
}

double ParEscenarios::escalaCubierta() {
    return std::max(Main::anchoSeccion / anchoPlancha, Main::alto / altoPlancha);
}

int ParEscenarios::preguntaTras(int paso) {
    return pasoPregunta(int(Main::preguntaActual), paso, int(Main::totalPreguntas), [](int pregunta) {
        return textoXml(QStringLiteral("mitos/preguntas/pregunta[%1]/tipo").arg(pregunta)) == u"proximamente";
    });
}

ParEscenarios ParEscenarios::laminas() {
    return {&Main::_lamina, &Main::_lamina2};
}

ParEscenarios ParEscenarios::puzzles() {
    return {&Main::_puzzle, &Main::_puzzle2};
}

Ptr<Sprite> ParEscenarios::pagina(const Ptr<Sprite> &escenario) {
    return std::dynamic_pointer_cast<Sprite>(escenario->getChildByName(QStringLiteral("contenidoMito")));
}

Ptr<Sprite> ParEscenarios::soporte(const Ptr<Sprite> &escenario) {
    return std::dynamic_pointer_cast<Sprite>(escenario->getChildByName(QStringLiteral("lalamina")));
}

bool ParEscenarios::bEsActual() const {
    return (*b)->x() == 0;
}

bool ParEscenarios::bEncimaDeA() const {
    const Container *grupo = (*a)->parent();
    return grupo && grupo->getChildIndex(b->get()) > grupo->getChildIndex(a->get());
}

void ParEscenarios::aEncima() const {
    if (bEncimaDeA()) (*a)->parent()->swapChildren(*a, *b);
}

int ParEscenarios::preparoPaso(int paso) const {
    const bool bActual = bEsActual(), bEncima = bEncimaDeA();
    const double W = Main::anchoSeccion;
    Container *grupo = (*a)->parent();
    if (paso > 0) {
        if (bActual != bEncima) grupo->swapChildren(*a, *b);
        return bActual ? siguienteDesdeB : siguienteDesdeA;
    }
    if (!bActual) {
        if (!bEncima) {
            (*b)->setX(-W);
            grupo->swapChildren(*a, *b);
        }
        return anteriorDesdeA;
    }
    if (bEncima) {
        (*a)->setX(-W);
        grupo->swapChildren(*a, *b);
    }
    return anteriorDesdeB;
}

void ParEscenarios::transicion(int codigo, std::function<void(int cual)> vacio,
                               std::function<void()> llegada) const {
    Q_ASSERT(codigo >= anteriorDesdeA && codigo <= anteriorDesdeB);
    const Transicion &t = transiciones[size_t(codigo - anteriorDesdeA)];
    const double W = Main::anchoSeccion;
    const int sale = t.saliente;
    Tween::to(escenario(sale), deslizEscenario,
              {.x = t.salidaW * W + t.salidaExtra, .delay = retardoEscenario, .onComplete = [vacio, sale] {
                   if (vacio) vacio(sale);
               }});
    const Ptr<Sprite> &entra = escenario(3 - sale);
    if (t.desdeTercio) entra->setX(W / 3);
    Tween::to(entra, deslizEscenario, {.x = 0, .delay = retardoEscenario, .onComplete = std::move(llegada)});
}

void ParEscenarios::vuelvoALista(std::function<void()> llegada) const {
    const bool bEncima = bEncimaDeA();
    const Ptr<Sprite> &lista = Main::_preguntasListado;
    const bool listaToca = lista->mouseEnabled(), hijosTocan = lista->mouseChildren();
    lista->setMouseEnabled(false);
    lista->setMouseChildren(false);
    const double W = Main::anchoSeccion;
    Tween::to(lista, deslizVuelta, {.x = 0, .delay = retardoEscenario});
    const ParEscenarios par = *this;
    Tween::to(escenario(cualActual()), deslizVuelta,
              {.x = W / 3,
               .delay = retardoEscenario,
               .onComplete = [par, bEncima, listaToca, hijosTocan, W, llegada] {
                   if (bEncima) (*par.a)->parent()->swapChildren(*par.a, *par.b);
                   (*par.a)->setX(W / 3);
                   (*par.b)->setX(W / 3);
                   Main::_preguntasListado->setMouseEnabled(listaToca);
                   Main::_preguntasListado->setMouseChildren(hijosTocan);
                   if (llegada) llegada();
               }});
}
