// The level-choice screen and the level panel of Play mode, with their piece chips.
#include "includes/funciones_puzzle.h"

#include "Main.h"
#include "components/CargarImagenPuzzle.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/anim/Lifetime.h"
#include "platform/xml/Xml.h"

#include <array>

namespace {

constexpr double opacidadTenue = 0.3; // a picture button out of use
// A dim toggle's label must still read: white at half opacity on colorFondo is 5.4:1 (at 30 % it
// was 2.6:1).
constexpr double opacidadEtiquetaTenue = 0.5;
constexpr double ladoCuadro = 45; // design units: a gauge square
constexpr double pasoCuadro = 55; // design units, left edge to left edge
constexpr int cuadros = 6;
constexpr QPointF tamFicha(58, 76); // design units
constexpr double opacidadPanel = 0.95;
constexpr QPointF tamCruz(39, 39);   // design units
constexpr double toqueCruz = 78;     // pixels: the cross's touch area
constexpr double holguraCruz = 19.5; // pixels the touch area reaches left of and above the cross

QString atributoNivel(int nivel, int posicion) {
    return funcionesIdioma::documentoActual()
        .at(QStringLiteral("mitos/puzzle/niveles/nivel[%1]").arg(nivel))
        .attribute(QStringLiteral("nf%1").arg(posicion));
}

// Three level blocks side by side, 2 x margen apart, centred on `anchoZona`, at `y`.
void pongoBloques(funcionesPuzzle &fp, Sprite &pantalla, double anchoZona, double y, bool enPanel) {
    struct Bloque {
        int nivel, encendidos, primeraN;
    };
    static const std::array<Bloque, 3> bloques{{{0, 0, 2}, {1, 2, 5}, {2, 5, 8}}};
    std::array<Ptr<Sprite>, 3> hechos;
    double ancho = 4 * Main::margen;
    for (size_t i = 0; i < bloques.size(); ++i) {
        hechos[i] = fp.creoBloqueNivel(bloques[i].nivel, bloques[i].encendidos, bloques[i].primeraN, enPanel);
        ancho += hechos[i]->width();
    }
    double x = (anchoZona - ancho) / 2;
    for (const Ptr<Sprite> &b : hechos) {
        b->setPosition(x, y);
        pantalla.addChild(b);
        x += b->width() + 2 * Main::margen;
    }
}

} // namespace

void funcionesPuzzle::creoNivel() {
    funciones &fn = whole();
    const double m = Main::margen, W = Main::anchoSeccion;
    const Ptr<Sprite> &pantalla = Main::_nivelPz;
    // The header's two toggles, shown dim and inert: the mode is chosen on the list.
    struct Interruptor {
        const char *foto;
        QPointF tam;
        const char *etiqueta;
    };
    static const std::array<Interruptor, 2> interruptores{{
        {"imgs/btnDescubreBlanco.png", {115, 100}, "mitos.submenu.btnDescubre"},
        {"imgs/btnJuegaBlanco.png", {130, 102}, "mitos.submenu.btnJuega"},
    }};
    std::array<Ptr<Sprite>, 2> cabecera;
    double anchoPar = 2 * m, alto = 0;
    for (size_t i = 0; i < interruptores.size(); ++i) {
        auto boton = std::make_shared<Sprite>();
        auto foto = CargarImagenURL::create(QString::fromLatin1(interruptores[i].foto), interruptores[i].tam);
        boton->addChild(foto);
        const QString ruta = QString::fromLatin1(interruptores[i].etiqueta);
        auto etiqueta =
            fn.creoTextoNormal(funcionesIdioma::textoActual(ruta), Main::tamTxt * 1.3, Main::colorTexto, -1,
                               0, true, QStringLiteral("left"), QStringLiteral("titular"), false, true, ruta);
        etiqueta->setPosition(foto->ancho + m / 2, (foto->alto - etiqueta->height()) / 2);
        boton->addChild(etiqueta);
        boton->setAlpha(opacidadEtiquetaTenue);
        boton->setMouseEnabled(false);
        boton->setMouseChildren(false);
        anchoPar += boton->width();
        alto = std::max(alto, boton->height());
        cabecera[i] = boton;
        pantalla->addChild(boton);
    }
    cabecera[0]->setPosition((W - anchoPar) / 2, m);
    cabecera[1]->setPosition(cabecera[0]->x() + cabecera[0]->width() + 2 * m, m);

    const QString rutaTitular = QStringLiteral("mitos.puzzle.titular");
    auto titular = fn.creoTextoNormal(
        funcionesIdioma::textoActual(rutaTitular), Main::tamTxt * 2, Main::colorAzulSobreOscuro, W - 2 * m, 0,
        true, QStringLiteral("center"), QStringLiteral("titular"), false, true, rutaTitular);
    titular->setName(QStringLiteral("titularNivel"));
    titular->setPosition((W - titular->width()) / 2, m + alto + 2 * m);
    pantalla->addChild(titular);
    pongoBloques(*this, *pantalla, W, titular->y() + titular->height() + 2 * m, false);

    // The chips' hint, beside the first chip: its fingertip on the chip's right edge, where the
    // screen stands once it has slid in (it is built parked a third of the section to the right).
    if (!fichasNivel_.todas.empty()) {
        const QRectF caja = fichasNivel_.todas.front()->bounds(pantalla.get());
        fn.creoBtnInfo(QStringLiteral("btnFichas"), QStringLiteral("hand1"), 35,
                       QPointF(Main::posX + caja.right(), pantalla->y() + caja.center().y()));
    }
}

void funcionesPuzzle::creoNivel2() {
    funciones &fn = whole();
    const double m = Main::margen, f = Main::factor;
    const double C = Main::ancho - Main::posX - 4 * m, H = Main::alto - 4 * m;
    const Ptr<Sprite> &panel = Main::_nivelPz2;
    panel->setName(QStringLiteral("nivelPz2"));
    panel->graphics().beginFill(Main::colorFondo, opacidadPanel);
    panel->graphics().lineStyle(1, Main::colorLinea);
    panel->graphics().drawRect(0, 0, C, H);
    panel->graphics().endFill();

    const QString rutaTitular = QStringLiteral("mitos.puzzle.titular");
    auto titular = fn.creoTextoNormal(funcionesIdioma::textoActual(rutaTitular), Main::tamTxt * 2,
                                      Main::colorGrisSobreOscuro, C, 0, true, QStringLiteral("center"),
                                      QStringLiteral("titular"), false, true, rutaTitular);
    titular->setPosition((C - titular->width()) / 2, 2 * m);
    panel->addChild(titular);
    auto regla = fn.nuevaLinea(C - 4 * m, 2, Main::colorRelleno, 1);
    regla->setPosition(2 * m, titular->y() + titular->height() + m);
    panel->addChild(regla);
    pongoBloques(*this, *panel, C, regla->y() + 2 + 2 * m, true);

    auto cruz = funcionesMenu::creoBotonImagen(
        QStringLiteral("imgs/btnX.png"), tamCruz, QStringLiteral("cerrarNivel"),
        [](const Event &) { Main::_nivelPz2->setVisible(false); },
        QRectF(-holguraCruz, -holguraCruz, toqueCruz, toqueCruz));
    cruz->setPosition(C - m / 2 - tamCruz.x() * f, m / 2);
    panel->addChild(cruz);

    panel->setPosition(2 * m, 2 * m);
    panel->setVisible(false);
    // It joins Main::_preguntas, above the stages, when first opened.
}

Ptr<Sprite> funcionesPuzzle::creoBloqueNivel(int nivel, int encendidos, int primeraN, bool enPanel) {
    const double m = Main::margen;
    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QStringLiteral("nivel%1").arg(nivel));
    auto gauge = creoBloques(encendidos);
    const double anchoGauge = gauge->width();
    const QString ruta = QStringLiteral("mitos.puzzle.niveles.nivel[%1]").arg(nivel);
    auto etiqueta = whole().creoTextoNormal(funcionesIdioma::textoActual(ruta), Main::tamTxt * 1.2,
                                            Main::colorTexto, anchoGauge, 0, false, QStringLiteral("center"),
                                            QStringLiteral("texto"), false, true, ruta);
    bloque->addChild(etiqueta);
    gauge->setY(etiqueta->height() + m / 2);
    bloque->addChild(gauge);
    double y = gauge->y() + gauge->height() + 2 * m;
    for (int posicion = 0; posicion < 3; ++posicion) {
        auto ficha = creoFicha(nivel, posicion, primeraN + posicion, enPanel);
        ficha->setPosition((anchoGauge - ficha->graphics().bounds().width()) / 2, y);
        bloque->addChild(ficha);
        y += ficha->graphics().bounds().height() + m;
    }
    return bloque;
}

Ptr<Sprite> funcionesPuzzle::creoBloques(int encendidos) {
    const double f = Main::factor;
    auto gauge = std::make_shared<Sprite>();
    gauge->setName(QStringLiteral("gauge"));
    for (int k = 0; k < cuadros; ++k) {
        gauge->graphics().beginFill(k <= encendidos ? Main::colorRelleno2 : Main::colorRelleno);
        gauge->graphics().drawRect(k * pasoCuadro * f, 0, ladoCuadro * f, ladoCuadro * f);
        gauge->graphics().endFill();
    }
    gauge->setMouseEnabled(false);
    return gauge;
}

Ptr<Sprite> funcionesPuzzle::creoFicha(int nivel, int posicion, int n, bool enPanel) {
    const double m = Main::margen;
    auto ficha = std::make_shared<Sprite>();
    ficha->setName(QStringLiteral("ficha_%1_%2_%3").arg(nivel).arg(posicion).arg(n));
    auto normal = CargarImagenURL::create(QStringLiteral("imgs/icoFichasAzul.png"), tamFicha);
    normal->setName(QStringLiteral("normal"));
    auto marcada = CargarImagenURL::create(QStringLiteral("imgs/icoFichas.png"), tamFicha);
    marcada->setName(QStringLiteral("marcada"));
    marcada->setVisible(false);
    ficha->addChild(normal);
    ficha->addChild(marcada);
    auto etiqueta =
        whole().creoTextoNormal(atributoNivel(nivel, posicion), Main::tamTxt * 2.5, Main::colorTexto, -1, 0,
                                false, QStringLiteral("left"), QStringLiteral("titular"));
    etiqueta->setPosition(normal->ancho + m / 2, (normal->alto - etiqueta->height()) / 2);
    ficha->addChild(etiqueta);
    const QRectF caja = ficha->localBounds();
    ficha->graphics().beginFill(0, 0);
    ficha->graphics().drawRect(0, -m / 2, caja.right(), caja.bottom() + m / 2);
    ficha->graphics().endFill();
    funcionesFabrica::amplioToque(*ficha);
    ficha->setMouseChildren(false);

    Fichas &lista = fichas(enPanel);
    lista.todas.push_back(ficha);
    if (n == Main::_numPiezas) {
        lista.marcada = ficha;
        if (!enPanel) marcada->setVisible(true);
    }
    const auto muestro = [](Sprite &f, bool marcar) {
        f.getChildAt(0)->setVisible(!marcar);
        f.getChildAt(1)->setVisible(marcar);
    };
    ficha->addEventListener(EventType::Press,
                            weakly(ficha, [muestro](Sprite &f, const Event &) { muestro(f, true); }));
    const auto suelto = [muestro, enPanel, visor = weakWhole()](Sprite &f, const Event &) {
        const auto fn = visor.lock();
        if (fn) muestro(f, fn->fichas(enPanel).marcada.get() == &f && !enPanel);
    };
    ficha->addEventListener(EventType::Release, weakly(ficha, suelto));
    ficha->addEventListener(EventType::RollOut, weakly(ficha, suelto));
    ficha->addEventListener(EventType::Click, weaklyWhole([debil = std::weak_ptr<Sprite>(ficha), n,
                                                           enPanel](funciones &todo, const Event &) {
                                if (const auto f = debil.lock()) todo.tocoFicha(f, n, enPanel);
                            }));
    return ficha;
}

void funcionesPuzzle::marcoFicha(bool enPanel) {
    Fichas &lista = fichas(enPanel);
    lista.marcada.reset();
    for (const Ptr<Sprite> &ficha : lista.todas) {
        const bool esta = ficha->name().endsWith(QStringLiteral("_%1").arg(Main::_numPiezas));
        if (esta) lista.marcada = ficha;
        ficha->getChildAt(0)->setVisible(!esta);
        ficha->getChildAt(1)->setVisible(esta);
    }
}

void funcionesPuzzle::tocoFicha(const Ptr<Sprite> &, int n, bool enPanel) {
    if (puzzleOcupado()) {
        marcoFicha(enPanel);
        return;
    }
    funciones &fn = whole();
    fn.paroResultado();
    // The game music goes; the countdown that starts at once must not be cut with it.
    fn.fundoMusicaSola();
    Main::_numPiezas = n;
    marcoFicha(enPanel);
    if (enPanel) {
        cambioNivelJugar();
        Main::_nivelPz2->setVisible(false);
    } else {
        inicioMitosJugar2();
    }
}

void funcionesPuzzle::inicioMitosJugar2() {
    cargoPuzzle(int(Main::preguntaActual), 1);
    Main::_preguntas->setX(0);
    Main::_preguntas->setVisible(true);
}

void funcionesPuzzle::cambioNivelJugar() {
    const Ptr<CargarImagenPuzzle> cargador = cargadorActual();
    if (!cargador) return;
    // After a solve the new level is a new game: the board comes back over the page.
    if (Main::_pantalla == u"puzzleDescubierto") whole().tapoResultado(false);
    cargador->cierroPuzzle();
    cargador->nuevoPuzzle();
}

void funcionesPuzzle::nivelPuzzle() {
    if (puzzleOcupado() || !cargadorActual()) return;
    marcoFicha(true);
    const Ptr<Sprite> &panel = Main::_nivelPz2;
    Main::_preguntas->addChild(panel);
    panel->setVisible(true);
}

void funcionesPuzzle::botonesJuego(bool activos) {
    // The first three children: level, whole picture, close.
    for (int i = 0; i < 3 && i < Main::_submenuPuzzle->numChildren(); ++i) {
        const auto boton = std::static_pointer_cast<Container>(Main::_submenuPuzzle->getChildAt(i));
        boton->setAlpha(activos ? 1 : opacidadTenue);
        boton->setMouseEnabled(activos);
    }
}
