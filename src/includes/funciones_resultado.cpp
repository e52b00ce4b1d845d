#include "includes/funciones_resultado.h"

#include "Main.h"
#include "com/puzzle/main/PuzzleScore.h"
#include "components/CargarImagenPuzzle.h"
#include "includes/ParEscenarios.h"
#include "includes/bbdd.h"
#include "includes/funciones.h"
#include "includes/funciones_pagina.h"
#include "platform/anim/Lifetime.h"
#include "platform/anim/Ticker.h"
#include "platform/anim/Tween.h"
#include "platform/xml/Xml.h"

#include <cmath>

namespace {

constexpr double esperaTablero = 1.5; // seconds after the solve before the board fades
constexpr double fundido = 0.5;
constexpr double conteo = 2.0;
constexpr double pasosConteo = 48;
constexpr double marcaBest = 10.0; // seconds into the count-up
constexpr double desplazoResultado = 1.0;
const QString sonidoConteo = QStringLiteral("sonidos/contador.mp3");

Ptr<TextField> campoDe(const Ptr<Sprite> &caja) {
    return caja ? std::dynamic_pointer_cast<TextField>(caja->getChildByName(QStringLiteral("texto")))
                : nullptr;
}

// The first object named `nombre` under `c`, depth first.
Ptr<DisplayObject> busco(const Container &c, const QString &nombre) {
    for (const Ptr<DisplayObject> &hijo : c.children()) {
        if (hijo->name() == nombre) return hijo;
        if (hijo->isContainer())
            if (auto dentro = busco(static_cast<const Container &>(*hijo), nombre)) return dentro;
    }
    return nullptr;
}

// A control of the current puzzle's page; a page taller than the screen holds it in a scroll window.
Ptr<DisplayObject> dePagina(const QString &nombre) {
    const Ptr<Sprite> pagina = ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle());
    return pagina ? busco(*pagina, nombre) : nullptr;
}

void pongoTiempo(int segundos) {
    if (!Main::_puntostiempoPuzzle) return;
    if (auto cab = std::dynamic_pointer_cast<Container>(Main::_puntostiempoPuzzle->getChildAt(0)))
        if (auto valor = std::dynamic_pointer_cast<Sprite>(cab->getChildByName(QStringLiteral("eltiempo"))))
            if (auto campo = campoDe(valor)) campo->setText(PuzzleScore::formatTime(segundos));
}

// A step of the sequence at `retardo` seconds: a tween of the dummy clip, so that stopping the
// clip's animations cancels every step still to come.
void paso(const Ptr<Sprite> &clip, double retardo, double segundos, std::function<void(double)> cada,
          std::function<void()> fin, const QString &nombre) {
    auto valor = std::make_shared<double>(0);
    Tween::to(clip, segundos,
              {.custom = {{nombre, 1, [valor] { return *valor; },
                           [valor, cada](double v) {
                               *valor = v;
                               if (cada) cada(v);
                           }}},
               .ease = Ease::Linear,
               .delay = retardo,
               .onComplete = std::move(fin)});
}

} // namespace

Ptr<Sprite> funcionesResultado::creoResultado(const QString &tipo) {
    funciones &fn = whole();
    const double W = Main::anchoSeccion / 3, m = Main::margen, t = Main::tamTxt;
    auto panel = std::make_shared<Sprite>();
    panel->setName(tipo);
    Ptr<Sprite> cabecera;
    if (tipo == u"puntos2") {
        cabecera = std::make_shared<Sprite>();
        const QString ruta = QStringLiteral("mitos.puzzle.tiempo");
        auto titulo =
            fn.creoTextoNormal(funcionesIdioma::textoActual(ruta), t * 1.2, Main::colorAzulSobreOscuro, -1, 0,
                               true, QStringLiteral("left"), QStringLiteral("titular"), false, true, ruta);
        titulo->setName(QStringLiteral("tiempo"));
        auto valor = fn.creoTextoNormal(
            funcionesIdioma::textoActual(QStringLiteral("mitos.puzzle.tiempoBase")), t * 1.2,
            Main::colorTexto, -1, 0, true, QStringLiteral("left"), QStringLiteral("titular"));
        valor->setName(QStringLiteral("eltiempo"));
        valor->setX(titulo->width() + m / 4);
        cabecera->addChild(titulo);
        cabecera->addChild(valor);
        cabecera->setX((W - cabecera->width()) / 2);
    } else {
        const QString ruta = tipo == u"puntos1"   ? QStringLiteral("mitos.puzzle.resuelto")
                             : tipo == u"puntos3" ? QStringLiteral("mitos.puzzle.puntuacionFinal")
                                                  : QStringLiteral("mitos.puzzle.movimientos");
        cabecera =
            fn.creoTextoNormal(funcionesIdioma::textoActual(ruta), t * 1.2, Main::colorAzulSobreOscuro, W, 0,
                               true, QStringLiteral("center"), QStringLiteral("titular"), false, true, ruta);
    }
    panel->addChild(cabecera);
    auto regla = fn.nuevaLinea(W, 2, Main::colorAmarillo, 1);
    regla->setY(cabecera->y() + cabecera->height() + m / 4);
    panel->addChild(regla);
    auto numero = std::make_shared<Sprite>();
    numero->setName(QStringLiteral("puntos"));
    auto texto =
        fn.creoTextoNormal(funcionesIdioma::textoActual(QStringLiteral("mitos.puzzle.puntosBase")), t * 2.2,
                           Main::colorTexto, W, 0, false, QStringLiteral("center"), QStringLiteral("texto"));
    numero->addChild(texto);
    numero->setY(regla->y() + 2 + m / 4);
    panel->addChild(numero);
    panel->setVisible(tipo == u"puntos1");
    ptsActualesClip[tipo] = campoDe(texto);
    return panel;
}

int funcionesResultado::calcPuntos(int cual) const {
    return cual == 0 ? PuzzleScore::expectedTime(Main::_numPiezas) : PuzzleScore::movesPar(Main::_numPiezas);
}

void funcionesResultado::puzzleResuelto() {
    funciones &fn = whole();
    Main::_pantalla = QStringLiteral("puzzleDescubierto");
    fn.fundoMusica();
    pongoResultado();
    paroResultado();
    const Ptr<Sprite> pagina = ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle());
    funcionesPuzzle::cubroPagina(pagina, false);
    // The page shows from its top, the question first, whatever the last game scrolled to.
    funcionesPagina::vuelvoArriba(pagina);
    const Ptr<Sprite> holder = ParEscenarios::soporte(funcionesPuzzle::escenarioPuzzle());
    const std::weak_ptr<Sprite> debil = holder;
    // The board fades away and the count-up starts: both belong to the sequence, so leaving the
    // page before then cancels them.
    paso(
        clipFalso, esperaTablero, fundido,
        [debil](double v) {
            if (auto h = debil.lock()) h->setAlpha(1 - v);
        },
        weaklyWhole([debil](funciones &f) {
            if (auto h = debil.lock()) h->setVisible(false);
            f.animoResultado();
            const QString ruta =
                QStringLiteral("mitos/preguntas/pregunta[%1]/sonido").arg(int(Main::preguntaActual));
            f.cambioMusica(Main::storageUrl + "/" + funcionesIdioma::documentoActual().text(ruta));
        }),
        QStringLiteral("tablero"));
}

void funcionesResultado::pongoResultado() {
    const int n = Main::_numPiezas;
    const int segundos = Main::_datosPuzzle.value(0).toInt(),
              movimientos = Main::_datosPuzzle.value(1).toInt();
    const PuzzleScore s = PuzzleScore::of(n, segundos, movimientos, int(Main::_puntosBase));
    ptsActuales = {{QStringLiteral("puntos1"), s.levelPoints},
                   {QStringLiteral("puntos2"), s.timeBonus},
                   {QStringLiteral("puntos3"), s.total},
                   {QStringLiteral("puntos4"), s.movesBonus}};
    for (const Ptr<TextField> &campo : ptsActualesClip)
        if (campo) campo->setText(QStringLiteral("0"));
    pongoTiempo(segundos);
    Main::_puntActual = s.total;
    // A new game: no marker until its own answer says so.
    Main::_isBest = false;
    const int partida = ++partida_;
    Main::_bbdd->insertarBD(QStringLiteral("puntuacion"),
                            {{QStringLiteral("puntos"), QString::number(s.total)},
                             {QStringLiteral("tiempo"), QString::number(segundos)},
                             {QStringLiteral("nivel"), QString::number(n)}});
    Main::_bbdd->consultoBD(
        QStringLiteral("puntuacion"), {QStringLiteral("puntos")},
        weaklyWhole([partida](funciones &f, const RespuestaBD &r) { f.puntuacionMasAlta(r, partida); }), true,
        QStringLiteral("puntos"), QStringLiteral("DESC"));
}

void funcionesResultado::puntuacionMasAlta(const RespuestaBD &respuesta, int partida) {
    // A late answer never marks a later game.
    if (partida != partida_) return;
    if (!respuesta.ok() || respuesta.filas.isEmpty()) {
        Main::_isBest = false;
        return;
    }
    Main::_puntMasAltaActual = respuesta.filas.first().value(QStringLiteral("puntos")).toDouble();
    Main::_isBest = Main::_puntActual >= Main::_puntMasAltaActual;
    // Past the marker's time the marker follows the answer at once.
    if (Main::_isBest && contando_ && Ticker::instance().now() - inicio_ >= marcaBest * 1000) muestroBest();
}

void funcionesResultado::muestroPanel(const Ptr<Sprite> &panel) {
    if (!panel) return;
    Tween::killTweensOf(panel.get());
    panel->setAlpha(1);
    panel->setVisible(true);
}

void funcionesResultado::muestroBest() {
    const Ptr<DisplayObject> best = dePagina(QStringLiteral("best"));
    if (!best) return;
    best->setVisible(true);
    Tween::to(best, fundido, {.alpha = 1, .ease = Ease::Linear});
}

void funcionesResultado::cuento(const QString &tipo, double desde, bool total) {
    const auto fin = [this, tipo, total] {
        if (const Ptr<TextField> &campo = ptsActualesClip.value(tipo))
            campo->setText(QString::number(ptsActuales.value(tipo)));
        whole().fundoEfecto();
        if (total) contando_ = false;
    };
    paso(
        clipFalso, desde, conteo,
        [this, tipo](double) {
            const Ptr<TextField> campo = ptsActualesClip.value(tipo);
            if (!campo) return;
            const int objetivo = ptsActuales.value(tipo);
            const int paso = int(std::ceil(objetivo / pasosConteo));
            const int visto = campo->plainText().toInt();
            if (visto < objetivo && visto + paso < objetivo) {
                campo->setText(QString::number(visto + paso));
                return;
            }
            if (campo->plainText() != QString::number(objetivo)) {
                campo->setText(QString::number(objetivo));
                whole().fundoEfecto();
            }
        },
        fin, QStringLiteral("cuenta_") + tipo);
}

void funcionesResultado::animoResultado() {
    paroResultado();
    contando_ = true;
    inicio_ = Ticker::instance().now();
    const Ptr<Sprite> p1 = Main::_puntosMitoResuelto, p2 = Main::_puntostiempoPuzzle,
                      p4 = Main::_puntosMOVPuzzle, p3 = Main::_puntuacionFinal;
    muestroPanel(p1);
    for (const Ptr<Sprite> &p : {p2, p4, p3})
        if (p) p->setVisible(false);
    whole().tocoEfecto(sonidoConteo);
    const Ptr<DisplayObject> claim = dePagina(QStringLiteral("claim")),
                             best = dePagina(QStringLiteral("best"));
    for (const Ptr<DisplayObject> &o : {claim, best})
        if (o) o->setAlpha(0);
    // On a page taller than the screen the texts scroll just far enough to show the panel counting.
    if (p1) funcionesPagina::muestroEnPagina(*p1, desplazoResultado, 0);

    cuento(QStringLiteral("puntos1"), 0, false);
    // Each panel fades out, then the next one shows and counts.
    struct Relevo {
        Ptr<Sprite> sale, entra;
        double desde;
        QString tipo;
        bool total;
    };
    const std::array<Relevo, 3> relevos{{{p1, p2, 3.0, QStringLiteral("puntos2"), false},
                                         {p2, p4, 6.0, QStringLiteral("puntos4"), false},
                                         {p4, p3, 9.0, QStringLiteral("puntos3"), true}}};
    for (const Relevo &r : relevos) {
        const std::weak_ptr<Sprite> sale = r.sale, entra = r.entra;
        paso(
            clipFalso, r.desde, fundido,
            [sale](double v) {
                if (auto s = sale.lock()) s->setAlpha(1 - v);
            },
            [this, sale, entra, r] {
                if (auto s = sale.lock()) {
                    s->setVisible(false);
                    s->setAlpha(1);
                }
                muestroPanel(entra.lock());
                whole().tocoEfecto(sonidoConteo);
                if (r.total) {
                    for (const QString &n : {QStringLiteral("claim"), QStringLiteral("best")})
                        if (auto o = dePagina(n)) o->setVisible(true);
                }
            },
            QStringLiteral("relevo_") + r.tipo);
        cuento(r.tipo, r.desde + fundido, r.total);
    }
    const std::weak_ptr<DisplayObject> debilClaim = claim;
    paso(
        clipFalso, 9.0, fundido,
        [debilClaim](double v) {
            if (auto c = debilClaim.lock()) c->setAlpha(v);
        },
        {}, QStringLiteral("claim"));
    paso(
        clipFalso, marcaBest, 0, {},
        [this] {
            if (Main::_isBest) muestroBest();
        },
        QStringLiteral("best"));
}

void funcionesResultado::paroResultado() {
    Tween::killTweensOf(clipFalso.get());
    contando_ = false;
    for (const Ptr<Sprite> &p : {Main::_puntosMitoResuelto, Main::_puntostiempoPuzzle, Main::_puntosMOVPuzzle,
                                 Main::_puntuacionFinal})
        if (p) Tween::killTweensOf(p.get());
    if (auto best = dePagina(QStringLiteral("best"))) Tween::killTweensOf(best.get());
}

void funcionesResultado::volverAJugarPuzzle() {
    funciones &fn = whole();
    if (fn.puzzleOcupado()) return;
    fn.fundoMusica();
    fn.fundoEfecto();
    const Ptr<CargarImagenPuzzle> cargador = funcionesPuzzle::cargadorActual();
    if (!cargador) return;
    const std::weak_ptr<CargarImagenPuzzle> debil = cargador;
    tapoResultado(true, [debil] {
        if (auto c = debil.lock()) c->reloadPuzzle();
    });
}

void funcionesResultado::tapoResultado(bool fundir, std::function<void()> tapado) {
    paroResultado();
    Main::_pantalla = QStringLiteral("puzzle");
    for (const QString &nombre :
         {QStringLiteral("claim"), QStringLiteral("best"), QStringLiteral("imgLaminaGrande")})
        if (const Ptr<DisplayObject> o = dePagina(nombre)) {
            Tween::killTweensOf(o.get());
            o->setVisible(false);
            if (o->isContainer()) static_cast<Container &>(*o).setMouseEnabled(false);
        }
    muestroPanel(Main::_puntosMitoResuelto);
    for (const Ptr<Sprite> &p : {Main::_puntostiempoPuzzle, Main::_puntosMOVPuzzle, Main::_puntuacionFinal})
        if (p) p->setVisible(false);
    for (const Ptr<TextField> &campo : ptsActualesClip)
        if (campo) campo->setText(QStringLiteral("0"));
    pongoTiempo(0);
    funcionesPuzzle::pongoMarcador(0, 0);

    const Ptr<Sprite> holder = ParEscenarios::soporte(funcionesPuzzle::escenarioPuzzle());
    if (!holder) return;
    holder->setVisible(true);
    const auto tapada = [tapado] {
        funcionesPuzzle::cubroPagina(ParEscenarios::pagina(funcionesPuzzle::escenarioPuzzle()), true);
        if (tapado) tapado();
    };
    Tween::killTweensOf(holder.get());
    if (!fundir) {
        holder->setAlpha(1);
        tapada();
        return;
    }
    Tween::to(holder, fundido, {.alpha = 1, .onComplete = tapada});
}
