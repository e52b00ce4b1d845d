#include "includes/dinofinder.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <array>

namespace {

constexpr QPointF tamIconoTitulo(166, 90);
constexpr QPointF tamIconoAyuda(91, 92);
constexpr QPointF tamAviso(150, 150);
constexpr QPointF tamMapaSinConex(2048, 1159);
constexpr double ladoLeyenda = 50;   // design pixels
constexpr double escalaTitulo = 2.2; // text sizes in tamTxt
constexpr double escalaNota = 0.8;
constexpr double opacidadAviso = 0.9;
constexpr int textoSinConexion = 19;

Ptr<Sprite> texto(const QString &ruta, double escala, double ancho,
                  const QString &alinear = QStringLiteral("left")) {
    const QString contenido = funcionesIdioma::textoActual(ruta);
    return Main::_funciones->creoTextoNormal(contenido, escala * Main::tamTxt, Main::colorTexto, ancho, 0,
                                             false, alinear, QStringLiteral("texto"), false, true, ruta);
}

Ptr<Sprite> textoDF(int numero, double escala, double ancho,
                    const QString &alinear = QStringLiteral("left")) {
    return texto(QStringLiteral("dinofinder.explicacion.texto[%1]").arg(numero), escala, ancho, alinear);
}

struct Leyenda {
    const char *icono;
    int texto;
};
// The map's three marker kinds, then the enter and web buttons of a marker's bubble.
constexpr std::array<Leyenda, 5> leyendas{{
    {"imgs/icoMuseoF.png", 15},
    {"imgs/icoYacimientoF.png", 16},
    {"imgs/icoCuriosidadF.png", 17},
    {"imgs/icoVerF.png", 18},
    {"imgs/icoWWWF.png", 6},
}};

} // namespace

Ptr<Sprite> dinofinder::contenidoExplicacion(bool conAyuda) {
    const double f = Main::factor, m = Main::margen;
    const double P = funcionesPanel::anchoPanel(), I = P - 4 * m;
    auto contenido = std::make_shared<Sprite>();
    contenido->setName(QStringLiteral("contenidoExplicacion"));
    double fin = 0;
    const auto pongo = [&](const Ptr<DisplayObject> &pieza, double x, double hueco) {
        pieza->setPosition(x, fin + hueco);
        contenido->addChild(pieza);
        fin = pieza->y() + pieza->height();
    };

    auto titulo = std::make_shared<Sprite>();
    titulo->addChild(CargarImagenURL::create(QStringLiteral("imgs/icoDFExp.png"), tamIconoTitulo));
    auto textoTitulo = textoDF(0, escalaTitulo, -1);
    textoTitulo->setX(tamIconoTitulo.x() * f + m / 2);
    titulo->addChild(textoTitulo);
    pongo(titulo, (P - (tamIconoTitulo.x() * f + textoTitulo->width() + m / 2)) / 2, m);
    pongo(Main::_funciones->nuevaLinea(I, 1, Main::colorLinea, 1), 2 * m, m / 2);
    pongo(textoDF(1, 1, I, QStringLiteral("justify")), 2 * m, m / 2);
    pongo(textoDF(2, 1, I), 2 * m, m / 2);
    for (int numero : {3, 4, 5, 9, 10})
        pongo(textoDF(numero, escalaNota, I), 2 * m, 0);
    pongo(textoDF(14, 1, I), 2 * m, m / 2);
    for (const Leyenda &l : leyendas) {
        // A legend row ends at its text's bottom, whatever its icon's height.
        auto icono = CargarImagenURL::create(QString::fromLatin1(l.icono), QPointF(ladoLeyenda, ladoLeyenda));
        icono->setPosition(2 * m, fin);
        contenido->addChild(icono);
        const double x = icono->x() + icono->ancho + m / 4;
        pongo(textoDF(l.texto, escalaNota, I - (x - 2 * m)), x, 0);
    }
    if (conAyuda) {
        auto ayuda = std::make_shared<Sprite>();
        auto textoAyuda = texto(QStringLiteral("mitos.explicacion.texto[11]"), 1, -1);
        ayuda->addChild(textoAyuda);
        auto icono = CargarImagenURL::create(QStringLiteral("imgs/btnInfoOkA.png"), tamIconoAyuda);
        icono->setX(textoAyuda->width() + m / 2);
        ayuda->addChild(icono);
        pongo(ayuda, 2 * m, m);
    }
    return contenido;
}

void dinofinder::creoExplicacionDF(const Ptr<Sprite> &contenedor) {
    funcionesPanel::muestroPanelNuevo(Main::_expDF, contenedor, [this] { llenoExplicacionDF(); });
}

void dinofinder::llenoExplicacionDF() {
    auto contenido = contenidoExplicacion(true);
    funcionesPanel::creoCierrePanel(*contenido, QStringLiteral("cerrarExplicacionDF"),
                                    [](const Event &e) { Main::_funciones->fCerrar(e); });
    const Ptr<Sprite> &panel = Main::_expDF;
    panel->setName(QStringLiteral("expDF"));
    Main::_funciones->vaciar(panel);
    panel->graphics().clear();
    funcionesPanel::montoPanel(panel, contenido);
}

void dinofinder::creoExplicacionInfo() {
    if (const auto vieja = Main::_elementosInformacion->getChildByName(QStringLiteral("expMapa")))
        Main::_elementosInformacion->removeChild(vieja);
    auto copia = std::make_shared<Sprite>();
    copia->setName(QStringLiteral("expMapa"));
    funcionesPanel::montoPanel(copia, contenidoExplicacion(false), false);
    copia->setPosition((Main::ancho - copia->width()) / 2 + 3 * Main::margen,
                       (Main::alto - funcionesPanel::altoPanel()) / 2);
    copia->setVisible(false);
    Main::_elementosInformacion->addChild(copia);
}

void dinofinder::creoMapaSinConex() {
    const double m = Main::margen;
    mapS = std::make_shared<Sprite>();
    mapS->setName(QStringLiteral("mapS"));
    // The picture is drawn for 4:3; a wider screen grows it, keeping its shape, to the section's
    // width, centred on the map area (the clip cuts what passes above and below it).
    const double crece = std::max(1.0, Main::anchoSeccion / (tamMapaSinConex.x() * Main::factor));
    auto mapa = CargarImagenURL::create(QStringLiteral("imgs/mapaSinConex.jpg"), tamMapaSinConex * crece,
                                        Main::factor * crece);
    if (crece > 1) mapa->setY(std::min(0.0, (Main::altoDF - tamMapaSinConex.y() * Main::factor * crece) / 2));
    mapS->addChild(mapa);
    mapS->setClipRect(QRectF(0, 0, Main::anchoSeccion, Main::altoDF));
    mapS->setMouseEnabled(false);
    mapS->setMouseChildren(false);

    auto aviso = std::make_shared<Sprite>();
    aviso->setName(QStringLiteral("aviso"));
    auto icono = CargarImagenURL::create(QStringLiteral("imgs/avisoIcono.png"), tamAviso);
    icono->setPosition(m, m);
    aviso->addChild(icono);
    auto nota = textoDF(textoSinConexion, 1, Main::anchoSeccion / 2 - 2 * m);
    nota->setPosition(icono->x() + icono->ancho + m / 2, m);
    aviso->addChild(nota);
    const QRectF par = aviso->localBounds();
    const double ancho = par.right() + m, alto = par.bottom() + m;
    aviso->graphics().lineStyle(1, Main::colorLinea);
    aviso->graphics().beginFill(Main::colorFondo, opacidadAviso);
    aviso->graphics().drawRect(0, 0, ancho, alto);
    aviso->graphics().endFill();
    aviso->setPosition((Main::anchoSeccion - ancho) / 2, (Main::altoDF - alto) / 2);
    mapS->addChild(aviso);
    Main::_elmapa->addChild(mapS);
}
