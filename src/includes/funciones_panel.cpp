/*
 * Builds the framed panels and their parts: close cross, scroll window, button band, folding lists
 * and notice box. Content has to be complete, cross included, before montoPanel runs, since that
 * call measures it, decides whether it must scroll and centres the frame. A panel with a bottom
 * band takes another path: pongoEnBanda gives the height left above the band, and pongoVentana
 * opens a window over the content with a height its caller passes. Sizes are read from Main's
 * screen measures at the moment of the call, so a panel already built does not follow a later
 * change until it is filled again.
 */
#include "includes/funciones_panel.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/ui/TouchScroller.h"

namespace {

constexpr double opacidadPanel = 0.9;
constexpr double ladoCruz = 39;   // design pixels
constexpr double ladoAviso = 150; // design pixels: a notice's warning picture
// The close cross takes presses on a square of fixed screen size around it, whatever the factor.
constexpr double margenToqueCierre = 19.5;
// 39 + 2 x 19.5: at factor 1 the square is centred on the cross and ends 58.5 to the right of the
// cross's left edge.
constexpr double ladoToqueCierre = 78;
const QString pistaCierre = QStringLiteral("btnInfoCerrarExpl");
constexpr double grosorIndicador = 1.0 / 6; // of a margen: the scroll indicator of a long panel
constexpr QPointF tamFlechaFamilia(41, 19); // design pixels
const QString nombreFlecha = QStringLiteral("flechaFamilia");

} // namespace

double funcionesPanel::anchoPanel() {
    return Main::ancho - Main::posX - 4 * Main::margen;
}

double funcionesPanel::altoPanel() {
    return Main::alto - 4 * Main::margen;
}

// The second touch area starts at x 58.5 - `ancho` and is `ancho` wide, so it ends at 58.5,
// exactly where the square ends. It therefore reaches a screen's width to the left and a screen's
// height down, but no further up or right than the square.
Ptr<Sprite> funcionesPanel::creoCruz(const QString &nombre, Listener accion) {
    auto cruz = funcionesMenu::creoBotonImagen(
        QStringLiteral("imgs/btnX.png"), QPointF(ladoCruz, ladoCruz), nombre, std::move(accion),
        QRectF(-margenToqueCierre, -margenToqueCierre, ladoToqueCierre, ladoToqueCierre));
    // Its top and right edges stay where they are, inside the panel's corner.
    funcionesFabrica::amplioToque(*cruz, QRectF(ladoToqueCierre - margenToqueCierre - Main::ancho,
                                                -margenToqueCierre, Main::ancho, Main::alto));
    return cruz;
}

// Drawn in the circle's own coordinates, where the row's left edge lies at -x, so the circle must
// already stand in its row: moved afterwards, it would take the area with it. A circle at x 30
// with its centre at 10, in a row 40 high, gets an area from (-30, -10) down to 30.
void funcionesPanel::tocaFila(Sprite &circulo, double anchoFila, double altoFila) {
    Graphics &g = circulo.graphics();
    // Measured before the area is added; a circle drawn with its outline leaves its line style set.
    const double centro = g.isEmpty() ? 0 : g.bounds().center().y();
    g.lineStyle(0);
    g.beginFill(0, 0);
    g.drawRect(-circulo.x(), centro - altoFila / 2, anchoFila, altoFila);
    g.endFill();
}

// With a panel 600 high, margen 20 and a button 50 high, the button stands at 530 and the line at
// 520, which is also the result. The line is found by name and only moved when it exists, so a
// repeated call adds no second one.
double funcionesPanel::pongoEnBanda(Container &panel, const Ptr<Sprite> &boton, const Ptr<Sprite> &anterior) {
    const double m = Main::margen;
    boton->setPosition((anchoPanel() - boton->width()) / 2, altoPanel() - m - boton->height());
    funcionesFabrica::sustituyo(panel, anterior, boton);
    Ptr<DisplayObject> linea = panel.getChildByName(QStringLiteral("bandaBuscar"));
    if (!linea) {
        linea = Main::_funciones->nuevaLinea(anchoPanel() - 4 * m, 1, Main::colorLinea, 1);
        linea->setName(QStringLiteral("bandaBuscar"));
        panel.addChild(linea);
    }
    linea->setPosition(2 * m, boton->y() - m / 2);
    return linea->y();
}

Ptr<TouchScroller> funcionesPanel::pongoVentana(const Ptr<Container> &panel, const Ptr<Sprite> &contenido,
                                                double alto, double posicion) {
    auto ventana = Main::_funciones->creoScroll(panel, contenido, alto, QPointF(0, 0));
    panel->setChildIndex(ventana, 0);
    ventana->scrollTo(posicion);
    return ventana;
}

// `ventana` is the caller's own pointer and is null afterwards, so a second call only puts the
// content back at the origin. The content is moved to the panel before its window is removed.
void funcionesPanel::quitoVentana(Container &panel, const Ptr<Sprite> &contenido,
                                  Ptr<TouchScroller> &ventana) {
    if (ventana) {
        panel.addChildAt(contenido, 0);
        panel.removeChild(ventana);
        ventana.reset();
    }
    contenido->setPosition(0, 0);
}

Ptr<Sprite> funcionesPanel::creoFlechaFamilia(double anchoCaja, double altoCaja) {
    auto flecha = CargarImagenURL::create(QStringLiteral("imgs/icoFlechaDespliegue.png"), tamFlechaFamilia);
    flecha->setName(nombreFlecha);
    flecha->setPosition(anchoCaja - (flecha->ancho + Main::margen / 2), (altoCaja - flecha->alto) / 2);
    return flecha;
}

void funcionesPanel::muestroLista(Container &bloque, const Ptr<Sprite> &lista, bool muestro) {
    // The header box is the block's child that holds the arrow; turned upside down about its
    // middle line when the list shows.
    for (int i = 0; i < bloque.numChildren(); ++i) {
        const Ptr<DisplayObject> hijo = bloque.getChildAt(i);
        if (!hijo->isContainer()) continue;
        const auto flecha = std::dynamic_pointer_cast<CargarImagenURL>(
            static_cast<Container &>(*hijo).getChildByName(nombreFlecha));
        // A negative scale marks an arrow already turned. Skipping one that is in the wanted state
        // keeps repeated calls from shifting it by its height each time.
        if (!flecha || (flecha->scaleY() < 0) == muestro) continue;
        flecha->setScaleY(muestro ? -1 : 1);
        // The flip turns the picture about its top edge, so it has to be moved by its height to
        // cover the same place: at y 10 and 19 high, it would cover -9 to 10, and moved to 29 it
        // covers 10 to 29 again.
        flecha->setY(flecha->y() + (muestro ? flecha->alto : -flecha->alto));
    }
    lista->setVisible(muestro);
    if (muestro && !lista->parent())
        bloque.addChildAt(lista, 0);
    else if (!muestro && lista->parent())
        lista->parent()->removeChild(lista);
}

Ptr<Sprite> funcionesPanel::creoCierrePanel(Sprite &contenido, const QString &nombre, Listener accion) {
    const double f = Main::factor, m = Main::margen;
    auto cerrar = creoCruz(nombre, std::move(accion));
    cerrar->setPosition(anchoPanel() - (ladoCruz * f + m / 2), m / 2);
    contenido.addChild(cerrar);
    // Below the cross, the fingertip on the middle of its bottom edge: at the screen's right edge
    // the hand moves left, never onto the cross. Made where the cross stands in a panel centred in
    // the section, and tied to the cross, so that it follows it when the panel's text scrolls.
    const QPointF punto(ladoCruz * f / 2, ladoCruz * f);
    // The cross only knows its place within the content, and the panel may not be positioned yet,
    // so the corner is worked out here as montoPanel does for a full-height panel, plus `posX` to
    // get from section to screen coordinates.
    const QPointF esquinaPanel(Main::posX + (Main::ancho - Main::posX - anchoPanel()) / 2,
                               (Main::alto - altoPanel()) / 2);
    Main::_funciones->creoBtnInfo(pistaCierre, QStringLiteral("hand1"), 12,
                                  esquinaPanel + QPointF(cerrar->x(), cerrar->y()) + punto,
                                  QStringLiteral("izquierda"));
    Main::_funciones->anclaPista(pistaCierre, cerrar, punto);
    return cerrar;
}

Ptr<Sprite> funcionesPanel::creoCajaAviso(const Ptr<Sprite> &mensaje, const Ptr<Sprite> &cierre) {
    const double m = Main::margen;
    auto caja = std::make_shared<Sprite>();
    caja->setName(QStringLiteral("aviso"));
    auto icono =
        CargarImagenURL::create(QStringLiteral("imgs/avisoIcono.png"), QPointF(ladoAviso, ladoAviso));
    icono->setPosition(m, m);
    caja->addChild(icono);
    mensaje->setPosition(icono->x() + icono->ancho + m / 2, m);
    caja->addChild(mensaje);
    double derecha = mensaje->x() + mensaje->width() + m;
    if (cierre) {
        cierre->setPosition(derecha, m / 2);
        caja->addChild(cierre);
        derecha = cierre->x() + cierre->width() + m / 2;
    }
    // The cross does not count towards the height. With margen 20, a picture 150 square and a
    // message 200 x 60, the box is 190 high; the message starts at 180 and the box is 400 wide
    // without a cross.
    const double alto = std::max(icono->alto, mensaje->height()) + 2 * m;
    caja->graphics().lineStyle(1, Main::colorLinea);
    caja->graphics().beginFill(Main::colorFondo, opacidadPanel);
    caja->graphics().drawRect(0, 0, derecha, alto);
    caja->graphics().endFill();
    return caja;
}

Ptr<Sprite> funcionesPanel::enFila(std::initializer_list<Ptr<DisplayObject>> piezas) {
    auto fila = std::make_shared<Sprite>();
    double x = 0;
    for (const Ptr<DisplayObject> &pieza : piezas) {
        pieza->setX(x);
        fila->addChild(pieza);
        x += pieza->width() + Main::margen / 2;
    }
    return fila;
}

// `fin_` holds the bottom of the last piece, measured when it is added; a piece that grows later
// does not push down those below. With `fin_` at 100, a gap of 10 and a height of 30, the piece
// stands at 110 and `fin_` becomes 140.
void funcionesPanel::Columna::pongo(const Ptr<DisplayObject> &pieza, double x, double hueco) {
    pieza->setPosition(x, fin_ + hueco);
    bloque_.addChild(pieza);
    fin_ = pieza->y() + pieza->height();
}

void funcionesPanel::Columna::encabezo(const Ptr<DisplayObject> &icono, const Ptr<DisplayObject> &titulo) {
    const double m = Main::margen, W = anchoPanel();
    const Ptr<Sprite> fila = enFila({icono, titulo});
    pongo(fila, (W - fila->width()) / 2, m);
    pongo(Main::_funciones->nuevaLinea(W - 4 * m, 1, Main::colorLinea, 1), 2 * m, m / 2);
}

void funcionesPanel::muestroPanelNuevo(const Ptr<Sprite> &panel, const Ptr<Sprite> &contenedor,
                                       const std::function<void()> &lleno) {
    lleno();
    panel->setAlpha(1);
    panel->setVisible(true);
    contenedor->addChild(panel);
}

// The state is saved first and restored last because `lleno` may change it while it rebuilds the
// panel.
void funcionesPanel::rellenoPanel(const Ptr<Sprite> &panel, const std::function<void()> &lleno) {
    const bool visible = panel->visible();
    const double alpha = panel->alpha();
    lleno();
    panel->setVisible(visible);
    panel->setAlpha(alpha);
}

// Nothing is cleared here, so a panel to be filled again must come emptied, or the translucent
// frame would be painted twice. The content is measured before its transparent backing is drawn,
// as the backing reaches a margen lower.
void funcionesPanel::montoPanel(const Ptr<Sprite> &panel, const Ptr<Sprite> &contenido, bool marcoVisible,
                                AltoPanel medida) {
    const double m = Main::margen, ancho = anchoPanel(), alto = altoPanel();
    // The whole content area takes the scroll's drag, gaps between its texts included.
    const double altoContenido = contenido->localBounds().bottom() + m;
    contenido->graphics().beginFill(0, 0);
    contenido->graphics().drawRect(0, 0, ancho, altoContenido);
    contenido->graphics().endFill();

    // With a panel height of 600 and margen 20, content ending at 500 measures 520 and fits: the
    // frame is 530 high when `Ajustado`, 600 when `Fijo`. Content ending at 700 measures 720 and
    // scrolls in a window of 590, and then both kinds of frame are 600 high.
    const bool desplaza = altoContenido > alto;
    const double visible = desplaza ? alto - m / 2 : altoContenido;
    const double altoMarco = medida == AltoPanel::Ajustado ? visible + m / 2 : alto;
    Graphics &g = panel->graphics();
    g.lineStyle(1, Main::colorLinea, marcoVisible ? 1 : 0);
    g.beginFill(Main::colorFondo, marcoVisible ? opacidadPanel : 0);
    g.drawRect(0, 0, ancho, altoMarco);
    g.endFill();
    if (desplaza)
        Main::_funciones->creoScroll(panel, contenido, visible, QPointF(0, 0))
            ->showIndicator(Main::colorTextoGris, grosorIndicador * m);
    else
        panel->addChild(contenido);
    panel->setPosition((Main::ancho - Main::posX - ancho) / 2, (Main::alto - altoMarco) / 2);
}
