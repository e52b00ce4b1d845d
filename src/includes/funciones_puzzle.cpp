// Opening a puzzle, its solution page, the slides, the countdown, the puzzle submenu, previous and
// next, and the return to the list.
#include "includes/funciones_puzzle.h"

#include "Main.h"
#include "com/puzzle/main/PuzzleScore.h"
#include "components/CargarImagenPuzzle.h"
#include "components/CargarImagenURL.h"
#include "includes/ParEscenarios.h"
#include "includes/elementos.h"
#include "includes/funciones.h"
#include "includes/funciones_pagina.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Timer.h"
#include "platform/anim/Tween.h"
#include "platform/scene/TextField.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

constexpr double deslizEscenario = 1.0;
constexpr double holguraSalida = 5; // pixels beyond the section's left edge
constexpr double fundidoSoporte = 0.5;
constexpr double cambioMenu = 0.5; // seconds of each half of the side-menu swap
constexpr double cuentaMs = 6000;
constexpr double altoPantallaBaja = 640; // screens this high or less lay the verdict beside the plate
constexpr QPointF tamBest(379, 280);
constexpr QPointF tamEstrella(60, 58);
constexpr QPointF tamNumeral(963, 915);
constexpr QPointF tamMano5(182, 286); // design pixels of "hand5"

const QString sonidoCuenta = QStringLiteral("sonidos/3_2_1_quelvora.mp3");
const QString musicaJuego = QStringLiteral("sonidos/JUEGO_PUZZLE.mp3");

double bajo(const DisplayObject &o) {
    return o.y() + o.height();
}

void fundoSonidos(funcionesSonido &fn) {
    fn.fundoMusica();
    fn.fundoEfecto();
}

// Fades the current stage's holder back in, so that a solved board is seen leaving.
void muestroSoporte() {
    const Ptr<Sprite> holder = ParEscenarios::soporte(funcionesPuzzle::escenarioPuzzle());
    if (!holder) return;
    holder->setVisible(true);
    Tween::to(holder, fundidoSoporte, {.alpha = 1});
}

// Numerals "num3", "num2", "num1" of the countdown layer: each fades in over half a second at its
// start and out over half a second a second and a half later.
struct Numeral {
    const char *nombre;
    double entra; // seconds from the countdown's start
};
const std::array<Numeral, 3> numerales{{{"num3", 0}, {"num2", 2}, {"num1", 4}}};
constexpr double fundidoNumeral = 0.5;
constexpr double quietoNumeral = 1.0;

} // namespace

bool funcionesPuzzle::tableroALaVista() {
    return Main::seccionActual == u"mitos" && Main::_mitos->visible() && !Main::_informacion->visible() &&
           !Main::_creditos->visible();
}

bool funcionesPuzzle::enPuzzle() {
    return Main::_pantalla == u"puzzle" || Main::_pantalla == u"puzzleDescubierto";
}

void funcionesPuzzle::pongoMarcador(int segundos, int movimientos) {
    const Ptr<DisplayObject> marcador = Main::_submenuPuzzle->getChildByName(QStringLiteral("marcador"));
    if (!marcador || !marcador->isContainer()) return;
    const auto &caja = static_cast<const Container &>(*marcador);
    for (const auto &[nombre, valor] : {std::pair{"reloj", PuzzleScore::formatTime(segundos)},
                                        std::pair{"movimientos", QString::number(movimientos)}})
        if (const auto texto =
                std::dynamic_pointer_cast<Container>(caja.getChildByName(QString::fromLatin1(nombre))))
            if (const auto campo =
                    std::dynamic_pointer_cast<TextField>(texto->getChildByName(QStringLiteral("texto"))))
                campo->setText(valor);
}

void funcionesPuzzle::cubroPagina(const Ptr<Sprite> &pagina, bool cubierta) {
    if (pagina) pagina->setVisible(!cubierta);
}

const Ptr<Sprite> &funcionesPuzzle::escenarioPuzzle() {
    return ParEscenarios::puzzles().escenario(ParEscenarios::puzzles().cualActual());
}

Ptr<CargarImagenPuzzle> funcionesPuzzle::cargadorActual() {
    const Ptr<Sprite> holder = ParEscenarios::soporte(escenarioPuzzle());
    if (!holder) return nullptr;
    auto cargador =
        std::dynamic_pointer_cast<CargarImagenPuzzle>(holder->getChildByName(QStringLiteral("imgPuzzle")));
    return cargador && cargador->_puzzleDeslizante ? cargador : nullptr;
}

void funcionesPuzzle::cargoPuzzle(int pregunta, int numLamina) {
    funciones &fn = whole();
    fn.paroResultado();
    Main::_pantalla = QStringLiteral("puzzle");
    // Centred on the board, its top a margen below the board's middle: beside it, not on it.
    fn.creoBtnInfo(QStringLiteral("expPuzzle"), QStringLiteral("hand5"), 19,
                   QPointF(Main::posX + (Main::anchoSeccion - tamMano5.x() * Main::factor) / 2,
                           Main::alto / 2 + Main::margen),
                   QStringLiteral("abajo"), 20);

    const ParEscenarios par = ParEscenarios::puzzles();
    const int cual = ParEscenarios::cualDeCodigo(numLamina);
    const Ptr<Sprite> &destino = par.escenario(cual);
    const Ptr<Sprite> pag = ParEscenarios::pagina(destino);
    const Ptr<Sprite> holder = ParEscenarios::soporte(destino);
    Q_ASSERT(pag && holder);
    ocupado_ = true;
    if (numLamina == ParEscenarios::desdeLista) par.aEncima();
    vacioPuzzle(cual);
    destino->setVisible(true);
    holder->setVisible(true);
    holder->setAlpha(1);
    holder->setMouseEnabled(false);

    const QString ruta = QStringLiteral("mitos.preguntas.pregunta[%1].").arg(pregunta);
    creoPaginaPuzzle(pag, ruta);
    cubroPagina(pag, true);

    const double escala = ParEscenarios::escalaCubierta();
    const CargarImagenPuzzle::Avisos avisos{
        .cargado = weaklyWhole([](funciones &f, int codigo, const Ptr<PuzzleDeslizante> &tablero) {
            f.muevoPuzzle(codigo, tablero);
        }),
        .fallido = weaklyWhole([](funciones &f) { f.puzzleFallido(); }),
        .cuentaAtras = weaklyWhole(
            [](funciones &f, const Ptr<PuzzleDeslizante> &tablero) { f.activoContador(tablero); }),
        .resuelto = weaklyWhole([](funciones &f) { f.puzzleResuelto(); }),
        .alaVista = tableroALaVista,
        .contado = [](const PuzzleDeslizante &t) { pongoMarcador(t._tiempo, t._numMov); }};
    holder->addChild(CargarImagenPuzzle::create(ParEscenarios::textoXml(ruta + "lamina"),
                                                ParEscenarios::tamXml(ruta + "lamina"), numLamina, escala,
                                                avisos));

    cambioMenuPuzzle(1);
    botonesJuego(true);
}

void funcionesPuzzle::creoPaginaPuzzle(const Ptr<Sprite> &pag, const QString &ruta) {
    funciones &fn = whole();
    const double W = Main::anchoSeccion, m = Main::margen, t = Main::tamTxt, f = Main::factor;
    auto contenido = std::make_shared<Sprite>();
    const Ptr<CargarImagenURL> peq = fn.creoTextosPregunta(contenido, ruta);
    const DisplayObject &pie = *contenido->getChildAt(contenido->numChildren() - 1);

    // Play mode never shows the question's own verdict: every page carries the common one.
    const bool baja = Main::alto <= altoPantallaBaja;
    const QString rutaClaim = QStringLiteral("mitos.puzzle.claim");
    const QString claimTexto = ParEscenarios::textoXml(QStringLiteral("mitos/puzzle/claim"));
    auto claim =
        baja ? fn.creoTextoNormal(claimTexto, t * 1.6, Main::colorAmarillo, -1, 0, false,
                                  QStringLiteral("left"), QStringLiteral("especial"), false, true, rutaClaim)
             : fn.creoTextoNormal(claimTexto, t * 1.6, Main::colorAmarillo, W - 2 * m, 0, false,
                                  QStringLiteral("center"), QStringLiteral("especial"), false, true,
                                  rutaClaim);
    claim->setName(QStringLiteral("claim"));
    if (baja)
        claim->setPosition(peq->x() + peq->ancho + m, peq->y() + peq->alto - claim->height());
    else
        claim->setPosition((W - claim->width()) / 2, bajo(pie) + m);
    claim->setVisible(false);
    contenido->addChild(claim);

    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QStringLiteral("resultado"));
    Main::_resultado = bloque;
    for (auto [panel, tipo] : {std::pair{&Main::_puntosMitoResuelto, "puntos1"},
                               {&Main::_puntostiempoPuzzle, "puntos2"},
                               {&Main::_puntosMOVPuzzle, "puntos4"},
                               {&Main::_puntuacionFinal, "puntos3"}}) {
        *panel = fn.creoResultado(QString::fromLatin1(tipo));
        bloque->addChild(*panel);
    }
    bloque->setPosition((W - W / 3) / 2, baja ? bajo(pie) + m : bajo(*claim) + m / 2);
    contenido->addChild(bloque);

    auto best = CargarImagenURL::create(QStringLiteral("imgs/best.png"), tamBest);
    best->setName(QStringLiteral("best"));
    best->setVisible(false);
    best->setMouseEnabled(false);
    // Beside the block, never over its headings and numbers.
    best->setPosition(bloque->x() + W / 3 + m, bloque->y());
    const double altoBloque =
        std::max(Main::_puntosMitoResuelto->height(), Main::_puntostiempoPuzzle->height());
    double x = (W - (3 * tamEstrella.x() * f + 2 * m / 5)) / 2;
    for (int k = 1; k <= 3; ++k) {
        auto estrella = CargarImagenURL::create(QStringLiteral("imgs/icoEstrella.jpg"), tamEstrella);
        estrella->setName(QStringLiteral("estrella%1").arg(k));
        estrella->setPosition(x, bloque->y() + altoBloque + m / 4);
        contenido->addChild(estrella);
        x += estrella->ancho + m / 5;
    }

    contenido->addChild(best);
    // Taps that land while a board loads, a stage slides or the countdown runs are ignored.
    const auto guardada = [this](auto op) {
        return weaklyWhole([op](funciones &fp, const Event &e) {
            if (!fp.puzzleOcupado()) op(fp, e);
        });
    };
    funcionesPagina::montoPagina(
        pag, contenido,
        funcionesPagina::creoBotonesPagina(
            {guardada([](funciones &fp, const Event &e) { fp.volverListaPuzzle(e); }),
             guardada([](funciones &fp, const Event &) { fp.volverAJugarPuzzle(); }),
             guardada([](funciones &fp, const Event &e) { fp.puzzleAnterior(e); }),
             guardada([](funciones &fp, const Event &e) { fp.puzzleSiguiente(e); })}));
    funcionesLamina::creoLaminaGrande(pag, peq, ruta + "lamina", f, [] { return true; });
    fn.creoPistasNavegacion(pag, peq);
}

void funcionesPuzzle::puzzleFallido() {
    ocupado_ = false;
}

void funcionesPuzzle::muevoPuzzle(int numLamina, const Ptr<PuzzleDeslizante> &tablero) {
    Main::_contenidoMitosJuega->setVisible(true);
    Main::_contenidoMitosDescubre->setVisible(false);
    const std::weak_ptr<PuzzleDeslizante> debil = tablero;
    auto llegada = weaklyWhole([debil](funciones &f) {
        f.ocupado_ = false;
        if (auto t = debil.lock()) f.activoContador(t);
    });
    if (numLamina != ParEscenarios::desdeLista) {
        ParEscenarios::puzzles().transicion(
            numLamina, weaklyWhole([](funciones &f, int cual) { f.vacioPuzzle(cual); }), llegada);
        return;
    }
    const double fuera = -(Main::anchoSeccion + holguraSalida);
    Main::_preguntasListado->setX(fuera);
    Tween::to(Main::_nivelPz, deslizEscenario, {.x = fuera});
    Tween::to(Main::_puzzle, deslizEscenario, {.x = 0, .onComplete = llegada});
}

void funcionesPuzzle::activoContador(const Ptr<PuzzleDeslizante> &tablero) {
    funciones &fn = whole();
    fn.paroResultado();
    const Ptr<Sprite> &capa = fn._contador;
    if (!capa || !tablero) return;
    enCuentaAtras_ = true;
    fn.tocoEfecto(sonidoCuenta, true);
    // The way back stays: only the game's own buttons wait for the game.
    botonesJuego(false);
    pongoMarcador(0, 0);
    capa->parent()->setChildIndex(capa, capa->parent()->numChildren() - 1);
    capa->setVisible(true);
    for (const Numeral &n : numerales) {
        const Ptr<DisplayObject> numeral = capa->getChildByName(QString::fromLatin1(n.nombre));
        if (!numeral) continue;
        Tween::killTweensOf(numeral.get());
        numeral->setVisible(true);
        numeral->setAlpha(0);
        Tween::to(numeral, fundidoNumeral, {.alpha = 1, .ease = Ease::Linear, .delay = n.entra});
        Tween::to(numeral, fundidoNumeral,
                  {.alpha = 0, .ease = Ease::Linear, .delay = n.entra + fundidoNumeral + quietoNumeral});
    }
    if (cuenta_) cuenta_->stop();
    const std::weak_ptr<PuzzleDeslizante> debil = tablero;
    tableroCuenta_ = debil;
    cuenta_ = Timer::once(cuentaMs, weaklyWhole([debil](funciones &f) { f.finCuenta(debil); }));
}

void funcionesPuzzle::finCuenta(const std::weak_ptr<PuzzleDeslizante> &tablero) {
    funciones &fn = whole();
    paroCuenta();
    if (auto t = tablero.lock()) t->play();
    fn.fundoEfecto();
    fn.cambioMusica(musicaJuego);
}

void funcionesPuzzle::paroCuenta() {
    if (cuenta_) cuenta_->stop();
    cuenta_.reset();
    cuentaApartada_.reset();
    enCuentaAtras_ = false;
    const Ptr<Sprite> &capa = whole()._contador;
    for (const Numeral &n : numerales)
        if (auto numeral = capa->getChildByName(QString::fromLatin1(n.nombre))) {
            Tween::killTweensOf(numeral.get());
            numeral->setVisible(false);
        }
    capa->setVisible(false);
    botonesJuego(true);
}

void funcionesPuzzle::apartoCuenta() {
    if (!enCuentaAtras_) return;
    const std::weak_ptr<PuzzleDeslizante> tablero = tableroCuenta_;
    paroCuenta();
    whole().fundoEfecto();
    cuentaApartada_ = tablero;
}

void funcionesPuzzle::retomoCuenta() {
    if (Main::seccionActual != u"mitos" || !enPuzzle()) return;
    if (auto tablero = cuentaApartada_.lock()) activoContador(tablero);
    cuentaApartada_.reset();
}

void funcionesPuzzle::cambioMenuPuzzle(int sentido) {
    const Ptr<Sprite> &grl = Main::_menuGrl, &sub = Main::_submenuPuzzle;
    if (Main::_arrPos.size() < 2) return;
    const double casaGrl = Main::_arrPos[0], casaSub = Main::_arrPos[1];
    // Already in place (a step to another puzzle): nothing slides.
    if (sentido == 1 && sub->visible() && !grl->visible() && sub->x() == casaSub) return;
    if (sentido == 2 && grl->visible() && !sub->visible() && grl->x() == casaGrl) return;
    // A swap that takes over from one half done starts from where that one stands.
    Tween::killTweensOf(grl.get());
    Tween::killTweensOf(sub.get());
    const Ptr<Sprite> &sale = sentido == 1 ? grl : sub;
    const Ptr<Sprite> &entra = sentido == 1 ? sub : grl;
    const double casa = sentido == 1 ? casaSub : casaGrl;
    for (const Ptr<Sprite> &s : {grl, sub}) {
        s->setVisible(true);
        s->setMouseChildren(false);
    }
    if (sentido == 1) sub->setX(-Main::posX);
    const std::weak_ptr<Sprite> debilSale = sale, debilEntra = entra;
    Tween::to(sale, cambioMenu, {.x = -Main::posX, .onComplete = [debilSale, debilEntra, casa] {
                                     if (auto s = debilSale.lock()) s->setVisible(false);
                                     auto e = debilEntra.lock();
                                     if (!e) return;
                                     Tween::to(e, cambioMenu,
                                               {.x = casa, .onComplete = weakly(e, [](Sprite &listo) {
                                                               listo.setMouseChildren(true);
                                                           })});
                                 }});
}

void funcionesPuzzle::verPuzzle() {
    if (puzzleOcupado()) return;
    // Solved, the board has gone: the page's large picture is the whole picture.
    if (Main::_pantalla == u"puzzleDescubierto") {
        if (const Ptr<Sprite> pag = ParEscenarios::pagina(escenarioPuzzle()))
            funcionesLamina::alternoLaminaGrande(pag);
        return;
    }
    if (const Ptr<CargarImagenPuzzle> cargador = cargadorActual()) cargador->ayudaPuzzle();
}

void funcionesPuzzle::cerrarPuzzle() {
    // Leaving is refused only while a board loads or slides in; a countdown is cut short.
    if (ocupado_) return;
    funciones &fn = whole();
    fn.fundoEfecto();
    if (const Ptr<CargarImagenPuzzle> cargador = cargadorActual()) cargador->cierroPuzzle();
    volverListaPuzzle();
}

void funcionesPuzzle::puzzleAnterior(const Event &) {
    paso(-1);
}

void funcionesPuzzle::puzzleSiguiente(const Event &) {
    paso(1);
}

void funcionesPuzzle::paso(int paso) {
    if (puzzleOcupado()) return;
    whole().paroResultado();
    Main::_pantalla = QStringLiteral("puzzle");
    fundoSonidos(whole());
    const int pregunta = ParEscenarios::preguntaTras(paso);
    Main::preguntaActual = pregunta;
    const int codigo = ParEscenarios::puzzles().preparoPaso(paso);
    muestroSoporte();
    cargoPuzzle(pregunta, codigo);
}

void funcionesPuzzle::volverListaPuzzle(const Event &) {
    funciones &fn = whole();
    fn.paroResultado();
    paroCuenta();
    Main::_pantalla = QStringLiteral("preguntas");
    fundoSonidos(whole());
    muestroSoporte();
    cambioMenuPuzzle(2);
    ocupado_ = true;
    const int cual = ParEscenarios::puzzles().cualActual();
    ParEscenarios::puzzles().vuelvoALista(weaklyWhole([cual](funciones &f) {
        f.vacioPuzzle(cual);
        f.empiezoMusica(funcionesSonido::temaPrincipal);
        f.ocupado_ = false;
    }));
    // A plate that never loaded left the level-choice screen where it was.
    Tween::to(Main::_nivelPz, deslizEscenario, {.x = -(Main::anchoSeccion + holguraSalida)});
    Main::_nivelPz2->setVisible(false);
    marcoFicha(false);
}

void funcionesPuzzle::vacioPuzzle(int cual) {
    ParEscenarios::puzzles().vacio(cual, [](DisplayObject &hijo) {
        if (auto *puzzle = dynamic_cast<CargarImagenPuzzle *>(&hijo)) puzzle->disposeBM();
    });
    Main::_elementos->garbageC();
}
