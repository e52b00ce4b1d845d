#include "includes/funciones_explicacion_mitos.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/xml/Xml.h"

namespace {

constexpr double escalaTitulo = 2.2; // text sizes in tamTxt
constexpr double escalaModo = 2;
constexpr double escalaCuerpo = 1;

Ptr<Sprite> texto(int posicion, double escala, quint32 color, double ancho = -1) {
    const QString ruta = QStringLiteral("mitos.explicacion.texto[%1]").arg(posicion);
    const QString contenido = funcionesIdioma::textoActual(ruta);
    return Main::_funciones->creoTextoNormal(contenido, escala * Main::tamTxt, color, ancho, 0, false,
                                             QStringLiteral("left"), QStringLiteral("texto"), false, true,
                                             ruta);
}

} // namespace

void funcionesExplicacionMitos::creoExplicacionMitos(const Ptr<Sprite> &contenedor) {
    funcionesPanel::muestroPanelNuevo(Main::_expMitos, contenedor, llenoExplicacionMitos);
}

void funcionesExplicacionMitos::llenoExplicacionMitos() {
    const double m = Main::margen;
    const double Wi = funcionesPanel::anchoPanel() - 4 * m;

    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QStringLiteral("contenidoExplicacion"));
    funcionesPanel::Columna columna(*bloque);

    columna.encabezo(CargarImagenURL::create(QStringLiteral("imgs/icoDragon.png"), QPointF(83, 90)),
                     texto(0, escalaTitulo, Main::colorTexto));
    columna.pongo(texto(1, escalaCuerpo, Main::colorTexto, Wi), 2 * m, m / 2);

    columna.pongo(
        funcionesPanel::enFila(
            {CargarImagenURL::create(QStringLiteral("imgs/btnDescubreAmarillo.png"), QPointF(115, 100)),
             texto(2, escalaModo, Main::colorAmarillo)}),
        2 * m, m / 2);
    for (int i = 3; i <= 5; ++i)
        columna.pongo(texto(i, escalaCuerpo, Main::colorTexto), 3 * m, i == 3 ? m / 2 : 0);

    columna.pongo(
        funcionesPanel::enFila(
            {CargarImagenURL::create(QStringLiteral("imgs/btnJuegaAmarillo.png"), QPointF(130, 102)),
             texto(6, escalaModo, Main::colorAmarillo), texto(7, escalaModo, Main::colorAzulSobreOscuro)}),
        2 * m, m / 2);
    for (int i = 8; i <= 10; ++i)
        columna.pongo(texto(i, escalaCuerpo, Main::colorTexto), 3 * m, i == 8 ? m / 2 : 0);

    columna.pongo(funcionesPanel::enFila(
                      {texto(11, escalaCuerpo, Main::colorTexto),
                       CargarImagenURL::create(QStringLiteral("imgs/btnInfoOkA.png"), QPointF(91, 92))}),
                  3 * m, m);

    funcionesPanel::creoCierrePanel(*bloque, QStringLiteral("cerrarExplicacionMitos"),
                                    [](const Event &e) { Main::_funciones->fCerrar(e); });

    const Ptr<Sprite> &panel = Main::_expMitos;
    panel->setName(QStringLiteral("expMitos"));
    Main::_funciones->vaciar(panel);
    panel->graphics().clear();
    funcionesPanel::montoPanel(panel, bloque);
}
