#include "includes/discovery.h"

#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"

namespace {

constexpr double escalaTitulo = 2.2; // text sizes in tamTxt
const QPointF tamIcono(120, 90);
const QPointF tamImagen(150, 150);

Ptr<Sprite> parrafo(int posicion, double escala, double ancho,
                    const QString &alinear = QStringLiteral("left")) {
    return discovery::texto(QStringLiteral("discovery.explicacion.texto[%1]").arg(posicion),
                            escala * Main::tamTxt, Main::colorTexto, ancho, false, QStringLiteral("texto"),
                            true, alinear);
}

} // namespace

void discovery::creoExplicacionNots(const Ptr<Sprite> &contenedor) {
    funcionesPanel::muestroPanelNuevo(Main::_expNoticias, contenedor, [this] { llenoExplicacionNots(); });
}

void discovery::llenoExplicacionNots() {
    const double m = Main::margen;
    const double Wi = funcionesPanel::anchoPanel() - 4 * m;

    auto bloque = std::make_shared<Sprite>();
    bloque->setName(QStringLiteral("contenidoExplicacion"));
    funcionesPanel::Columna columna(*bloque);
    columna.encabezo(CargarImagenURL::create(QStringLiteral("imgs/icoNotsExp.png"), tamIcono),
                     parrafo(0, escalaTitulo, -1));
    columna.pongo(parrafo(1, 1, Wi, QStringLiteral("justify")), 2 * m, m / 2);
    columna.pongo(parrafo(2, 1, Wi), 2 * m, m / 2);
    columna.pongo(CargarImagenURL::create(QStringLiteral("imgs/icoSelectorExp.png"), tamImagen), 2 * m,
                  m / 2);
    columna.pongo(parrafo(3, 1, Wi), 2 * m, m / 2);
    columna.pongo(CargarImagenURL::create(QStringLiteral("imgs/icoSelecNots2.png"), tamImagen), 2 * m, m / 2);

    funcionesPanel::creoCierrePanel(*bloque, QStringLiteral("cerrarExplicacionNots"),
                                    [](const Event &e) { Main::_funciones->fCerrar(e); });

    const Ptr<Sprite> &panel = Main::_expNoticias;
    panel->setName(QStringLiteral("expNoticias"));
    Main::_funciones->vaciar(panel);
    panel->graphics().clear();
    funcionesPanel::montoPanel(panel, bloque, true, funcionesPanel::AltoPanel::Ajustado);
}

void discovery::creoExplicacionInfoNot() {
    // The list's rows open with a tap: "Toca para ver más".
    Main::_funciones->creoBtnInfo(QStringLiteral("expNot"), QStringLiteral("hand1"), 26,
                                  QPointF(Main::ancho / 2, Main::alto / 2), QStringLiteral("abajo"));
}
