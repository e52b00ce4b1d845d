#include "scenario/tst_dinofinder.h"

#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "includes/funciones_panel.h"
#include "includes/mapasMM.h"
#include "platform/scene/TextField.h"
#include "platform/store/FileStore.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"

#include <QImage>

namespace {

// The finder's screens at both design-relevant sizes, rendered and checked: every control on the
// screen, the blocks apart, and a few pixels of the frames, the slider and the open lists.
class FinderScreens : public Finder, public ::testing::WithParamInterface<QSize> {
protected:
    QSize initialStageSize() const override { return GetParam(); }
    QString nombre(const char *pantalla) const {
        return QString("df_%1_%2x%3.png").arg(pantalla).arg(GetParam().width()).arg(GetParam().height());
    }
    QImage foto(const char *pantalla) {
        const QString ruta = shot(nombre(pantalla));
        EXPECT_FALSE(ruta.isEmpty());
        return QImage(ruta);
    }
    QRectF enEscena(const DisplayObject &o) const { return o.bounds(stage().get()); }
    QRectF pantalla() const { return QRectF(0, 0, GetParam().width(), GetParam().height()); }
    static bool oscuro(QRgb p) { return qRed(p) < 0x30 && qGreen(p) < 0x30 && qBlue(p) < 0x30; }
    static bool cerca(QRgb p, quint32 color, int tolerancia = 6) {
        return std::abs(qRed(p) - int(color >> 16 & 0xFF)) <= tolerancia &&
               std::abs(qGreen(p) - int(color >> 8 & 0xFF)) <= tolerancia &&
               std::abs(qBlue(p) - int(color & 0xFF)) <= tolerancia;
    }
    static QPoint punto(QPointF p) { return p.toPoint(); }
};

TEST_P(FinderScreens, ExplanationAndHome) {
    entro();
    const QRectF panel = enEscena(*Main::_expDF);
    EXPECT_TRUE(pantalla().contains(panel));
    QImage img = foto("explicacion");
    // Inside the frame, left of the texts: the panel's fill over the black section.
    EXPECT_TRUE(oscuro(img.pixel(punto(panel.topLeft() + QPointF(Main::margen, panel.height() / 2)))));
    const auto cierre = find(seccionDF + "expDF/contenidoExplicacion/cerrarExplicacionDF")
                            ? find(seccionDF + "expDF/contenidoExplicacion/cerrarExplicacionDF")
                            : find(seccionDF + "expDF/elscroll/contenidoExplicacion/cerrarExplicacionDF");
    ASSERT_TRUE(cierre);
    EXPECT_TRUE(panel.contains(enEscena(*std::static_pointer_cast<Container>(cierre)->getChildAt(0))));

    cierroExplicacion();
    ASSERT_TRUE(waitForPictures());
    img = foto("inicio");
    const QRectF barra = enEscena(*find(seccionDF + "listadoDF/barraDF/barra"));
    const QRectF boton = enEscena(*df().btnBarra);
    const QRectF selector = enEscena(*find(seccionDF + "menuDF/btnSelector"));
    EXPECT_TRUE(pantalla().contains(selector));
    EXPECT_TRUE(pantalla().contains(boton));
    EXPECT_LT(selector.bottom(), barra.top());
    EXPECT_TRUE(cerca(img.pixel(punto(QPointF(barra.right() - 8, barra.center().y()))), Main::colorAzul));
    EXPECT_FALSE(cerca(img.pixel(punto(boton.center())), Main::colorAzul));
    // The first entry stands below the slider, whole, inside the screen.
    const QRectF primera = enEscena(*lugar(0));
    EXPECT_GT(primera.top(), boton.bottom() - 1);
    EXPECT_LE(primera.bottom(), pantalla().bottom());
    const auto foto0 = lugar(0)->getChildByName("imglista");
    EXPECT_FALSE(oscuro(img.pixel(punto(enEscena(*foto0).center()))));
    // The map area reaches the knob's middle.
    EXPECT_NEAR(Main::altoDF, boton.center().y(), 1);
}

TEST_P(FinderScreens, OfflineForm) {
    entro(false);
    cierroExplicacion();
    ASSERT_TRUE(waitForPictures());
    const QImage img = foto("sinconexion");
    const auto aviso = df().mapS->getChildByName("aviso");
    const QRectF caja = enEscena(*aviso);
    const QRectF mapa(Main::posX, 0, Main::anchoSeccion, Main::altoDF);
    EXPECT_TRUE(mapa.contains(caja));
    EXPECT_TRUE(oscuro(img.pixel(punto(caja.topLeft() + QPointF(4, caja.height() - 4)))));
    // The fixed map shows around the notice; the list under it has no selector over the map.
    EXPECT_FALSE(oscuro(
        img.pixel(punto(QPointF(mapa.left() + mapa.width() * 0.2, mapa.top() + mapa.height() * 0.3)))));
    // A country name that wraps ("Estados Unidos") leaves its entry's picture level with the others,
    // and no distance falls below the screen.
    ASSERT_GT(numLugares(), 0u);
    const double arriba = enEscena(*lugar(0)->getChildByName("imglista")).top();
    for (size_t r = 0; r < numLugares(); ++r) {
        const auto lugar = this->lugar(r);
        SCOPED_TRACE(lugar->name().toStdString());
        EXPECT_NEAR(enEscena(*lugar->getChildByName("imglista")).top(), arriba, 0.5);
        EXPECT_LE(enEscena(*lugar->getChildByName("distancia")).bottom(), pantalla().bottom());
        EXPECT_LT(enEscena(*lugar->getChildByName("pais")).bottom(), arriba);
    }
    // It reaches the section's right edge on a screen wider than 4:3 too.
    EXPECT_FALSE(oscuro(img.pixel(punto(QPointF(mapa.right() - 4, mapa.top() + mapa.height() * 0.1)))));
    EXPECT_FALSE(find(seccionDF + "menuDF/btnSelector"));
}

TEST_P(FinderScreens, PanelWithEachFamilyOpen) {
    entro();
    cierroExplicacion();
    ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    const QRectF panel = enEscena(*Main::_expFiltros);
    EXPECT_TRUE(pantalla().contains(panel));
    // The line under the title stands in the middle of the panel's frame, above the family blocks.
    const QRectF linea = enEscena(*find(enPanel("linea")));
    const double medio = Main::_expFiltros->localToGlobal(QPointF(funcionesPanel::anchoPanel() / 2, 0)).x();
    EXPECT_NEAR(linea.center().x(), medio, 1.5);
    EXPECT_NEAR(linea.left(), enEscena(*find(enPanel("continentes/cabecera"))).left(), 1.5);
    for (const char *familia : {"continentes", "tipos", "caracteristicas"}) {
        SCOPED_TRACE(familia);
        const auto scroll = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll");
        if (scroll) scroll->scrollTo(0);
        const auto cabecera = find(enPanel(QString(familia) + "/cabecera"));
        ASSERT_TRUE(cabecera);
        if (const auto s = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll"))
            s->scrollTo(enEscena(*cabecera).top() - enEscena(*s).top() - Main::margen);
        ASSERT_TRUE(tap(enPanel(QString(familia) + "/cabecera")));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
        const auto bloque = std::static_pointer_cast<Container>(find(enPanel(familia)));
        const auto lista = bloque->getChildByName("filtros");
        ASSERT_TRUE(lista);
        // Only one list is open, and the block below it (or the apply button) starts past its end.
        int abiertas = 0;
        for (const char *otra : {"continentes", "tipos", "caracteristicas"})
            abiertas +=
                std::static_pointer_cast<Container>(find(enPanel(otra)))->getChildByName("filtros") ? 1 : 0;
        EXPECT_EQ(abiertas, 1);
        const auto ventanaFiltros = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll");
        EXPECT_GE(enEscena(*find(enPanel("buscar"))).top(),
                  (ventanaFiltros ? enEscena(*ventanaFiltros) : enEscena(*lista)).bottom())
            << "the apply button stands below what scrolls";
        const QString nombrePantalla = QString("panel_") + familia;
        const QImage img = foto(nombrePantalla.toLatin1().constData());
        const QRectF caja = enEscena(*lista);
        const QRectF ventana = findAs<TouchScroller>(seccionDF + "expFiltros/elscroll")
                                   ? enEscena(*findAs<TouchScroller>(seccionDF + "expFiltros/elscroll"))
                                   : panel;
        const QPointF sonda = caja.topLeft() + QPointF(Main::margen / 2, Main::margen / 4);
        if (ventana.contains(sonda)) {
            EXPECT_TRUE(cerca(img.pixel(punto(sonda)), Main::colorRelleno)) << sonda.x() << "," << sonda.y();
        }
        const auto circulo = std::static_pointer_cast<Container>(lista)->getChildAt(0);
        EXPECT_TRUE(caja.contains(enEscena(*circulo)));
        // Whatever is open, the apply button stands whole inside the panel, where a tap reaches it.
        const QRectF buscar = enEscena(*find(enPanel("buscar")));
        EXPECT_TRUE(panel.contains(buscar)) << buscar.bottom() << " > " << panel.bottom();
        EXPECT_GT(coloursIn(buscar.adjusted(2, 2, -2, -2)), 1) << "its label shows";
    }
    ASSERT_TRUE(tap(enPanel("buscar")));
    EXPECT_FALSE(Main::_expFiltros->visible()) << "applied from the band";
}

// A switch in the settings after a visit: each entry's picture below its country's name however
// many lines it takes now, the map's credit line in the new language, the list as it was.
TEST_P(FinderScreens, ALanguageSwitchAfterAVisitLaysTheListOutAgain) {
    entro();
    cierroExplicacion();
    ASSERT_TRUE(df().map && df().map->map);
    const std::vector<int> lista = enLista();
    const auto centro = df().map->map->centre();
    for (const auto &[posicion, idioma] : {std::pair{2, "ds"}, std::pair{3, "fr"}}) {
        SCOPED_TRACE(idioma);
        const FileRead leido =
            FileStore::read(Paths::installPath(QString("xml/configuracion_") + idioma + ".xml"));
        ASSERT_TRUE(leido.ok());
        Main::idioma = posicion;
        ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(leido.data)));
        frame();
        for (size_t r = 0; r < numLugares(); ++r) {
            const auto lugar = this->lugar(r);
            const auto pais = lugar->getChildByName("pais"), foto = lugar->getChildByName("imglista"),
                       km = lugar->getChildByName("distancia");
            EXPECT_GE(foto->y(), pais->y() + pais->height())
                << lugar->name().toStdString() << " " << textoDe(*lugar, "pais").toStdString();
            EXPECT_GE(km->y(), foto->y() + foto->height() - 0.5) << lugar->name().toStdString();
        }
        const auto credito = std::static_pointer_cast<TextField>(
            std::static_pointer_cast<Container>(df().map->map->attribution())->getChildAt(0));
        EXPECT_EQ(credito->plainText(), Main::XmlExterno->text("otrosTextos/creditoMapa").trimmed());
        // The explanation's pieces one below the other, none over the next.
        const auto panelExp = std::static_pointer_cast<Container>(Main::_expDF);
        const auto dentro = std::static_pointer_cast<Container>(
            panelExp->getChildByName("contenidoExplicacion")
                ? panelExp->getChildByName("contenidoExplicacion")
                : std::static_pointer_cast<Container>(panelExp->getChildByName("elscroll"))
                      ->getChildByName("contenidoExplicacion"));
        double abajo = 0;
        int solapes = 0;
        for (const auto &hijo : dentro->children()) {
            if (hijo->name().startsWith("cerrar")) continue;
            // Legend icons stand beside their texts (a row ends at its text's bottom); texts stack.
            if (std::dynamic_pointer_cast<CargarImagenURL>(hijo) || hijo->x() > 3 * Main::margen) continue;
            if (hijo->y() < abajo - 0.5 && hijo->height() > 1) ++solapes;
            abajo = std::max(abajo, hijo->y() + hijo->height());
        }
        EXPECT_EQ(solapes, 0) << "the explanation's pieces overlap";
        EXPECT_FALSE(Main::_expDF->visible()) << "closed before the switch, closed after";
        EXPECT_EQ(enLista(), lista) << "the list as it was";
        EXPECT_DOUBLE_EQ(df().map->map->centre().latitude, centro.latitude) << "the map where it was";
        EXPECT_DOUBLE_EQ(df().map->map->centre().longitude, centro.longitude);
    }
    const QString credito =
        std::static_pointer_cast<TextField>(
            std::static_pointer_cast<Container>(df().map->map->attribution())->getChildAt(0))
            ->plainText();
    EXPECT_TRUE(credito.startsWith("Données")) << credito.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinderScreens,
                         ::testing::Values(QSize(1024, 768), QSize(2048, 1536), QSize(960, 640),
                                           QSize(2400, 1080)),
                         [](const auto &caso) {
                             return QString("w%1").arg(caso.param.width()).toStdString();
                         });

} // namespace
