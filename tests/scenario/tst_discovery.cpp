#include "Main.h"
#include "includes/discovery.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/ui/TouchScroller.h"
#include "platform/web/RecordingWebEngine.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/CatalogoGrande.h"
#include "support/ContentDocuments.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <numeric>

namespace {

const QString seccion = "main/contenedor/contenido/noticias";
const QString panel = seccion + "/expFiltrosNews/elscroll/contenidoFiltros";

// The app past its intro into the discoveries, with or without a connection.
class Discovery : public AppFixture {
protected:
    // `antes` runs on the loaded document before the section is built.
    void entro(bool conectado = true, const std::function<void(Xml &)> &antes = {}) {
        ASSERT_TRUE(startToIntro());
        Main::netInf = conectado;
        if (antes) antes(*Main::XmlExterno);
        ASSERT_TRUE(tap("main/intro/menus/discovery"));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
    }
    void entroSinExplicacion(const std::function<void(Xml &)> &antes = {}) {
        entro(true, antes);
        // On a short screen the explanation scrolls, its cross with it.
        ASSERT_TRUE(
            tap(throughScroll(seccion + "/expNoticias/?/contenidoExplicacion/cerrarExplicacionNots")));
        advance(600);
    }
    discovery &dis() const { return *Main::_discovery; }
    // A publisher's long list: the start's document replaced by one of `noticias` items, and the
    // discoveries entered; nothing more happens until the test advances the clock.
    ::testing::AssertionResult entroLargo(int noticias) {
        if (auto r = startToIntro(); !r) return r;
        QFile maestro(assetFile("xml/configuracion_es.xml"));
        maestro.open(QIODevice::ReadOnly);
        Main::XmlExterno =
            Xml::parse(catalogoGrande::documento(maestro.readAll(), "2030/1/1 10:00 AM", 37, noticias));
        Main::netInf = true;
        if (auto r = tap("main/intro/menus/discovery"); !r) return r;
        // Frame by frame up to the one that builds the section.
        for (int i = 0; i < 200 && !Main::_isNots; ++i)
            advance(Ticker::framePeriod);
        return Main::_isNots ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not built";
    }

    // The indices of the items the list shows, top to bottom.
    std::vector<int> filas() const { return dis().filas().orden(); }
    // The path of an item's row, scrolled into view (so built) when the list scrolls.
    QString fila(int indice) {
        const std::vector<int> &orden = dis().filas().orden();
        const auto en = std::find(orden.begin(), orden.end(), indice);
        if (en != orden.end() && dis().scrollListado())
            dis().scrollListado()->scrollTo(dis().filas().lugar(int(en - orden.begin())));
        const QString dentro = dis().scrollListado() ? seccion + "/elscroll/listado/" : seccion + "/listado/";
        return dentro + QString("noticia_%1").arg(indice);
    }
    std::vector<int> todas() const {
        std::vector<int> indices(size_t(dis().numNoticias()));
        std::iota(indices.begin(), indices.end(), 0);
        return indices;
    }
    std::vector<int> donde(const std::function<bool(double, double)> &pasa) const {
        std::vector<int> indices;
        for (int i : todas())
            if (pasa(dis().checkFiltro(i), dis().checkFiltro(i, false))) indices.push_back(i);
        return indices;
    }

    ::testing::AssertionResult abroFiltros() { return tap(seccion + "/barra/btnFiltros"); }
    // Unfolds or folds a family by its header box, scrolled into view, and lets the moves end.
    ::testing::AssertionResult pliego(const QString &familia, double ms = 1100) {
        const QString caja = panel + "/" + familia + "/caja";
        if (const auto objeto = find(caja)) {
            const auto &scroll = dis().scrollFiltros();
            if (!scroll->bounds(stage().get()).contains(objeto->bounds(stage().get()).center()))
                scroll->scrollTo(objeto->bounds(scroll->content().get()).top());
        }
        auto r = tap(caja);
        advance(ms);
        return r;
    }
    ::testing::AssertionResult toco(const QString &familia, int k) {
        const auto fila = find(panel + "/" + familia + "/filtros/filtro_" + QString::number(k));
        if (!fila) return ::testing::AssertionFailure() << "no entry " << k;
        const auto boton = std::static_pointer_cast<Container>(fila)->getChildAt(2);
        return tap(panel + "/" + familia + "/filtros/filtro_" + QString::number(k) + "/" + boton->name());
    }
    // The apply button, on the panel's band (or, were it in the content, there).
    QString rutaBuscar() const {
        const QString banda = seccion + "/expFiltrosNews/buscar";
        return find(banda) ? banda : panel + "/buscar";
    }
    // The apply button, scrolled into view when an open family pushed it below the panel's window.
    ::testing::AssertionResult busco() {
        const auto &scroll = dis().scrollFiltros();
        scroll->scrollTo(scroll->maxPosition());
        return tap(rutaBuscar());
    }
    // Whether a press at the middle of what `ruta` names reaches it.
    bool tomaElToque(const QString &ruta) const {
        const auto objeto = find(ruta);
        if (!objeto) return false;
        for (const DisplayObject *d = stage()->hitTarget(objeto->bounds(stage().get()).center()); d;
             d = d->parent())
            if (d == objeto.get()) return true;
        return false;
    }
    bool encendido(const QString &nombre) const {
        for (const auto *familia : {&dis().losFiltrosTemas, &dis().losFiltrosCono})
            for (const auto &b : *familia)
                if (b->name() == nombre) return discovery::estaActivo(*b);
        return false;
    }
    static bool mostrado(const Ptr<DisplayObject> &o) { return o && o->visible() && o->alpha() > 0; }
    // The frame a panel or box draws itself, in stage pixels.
    QRectF marcoDe(const Ptr<DisplayObject> &o) const {
        return o->globalTransform().mapRect(o->contentBounds());
    }
    // Whether a 1-pixel frame line of colorLinea crosses the picture within a pixel of (x, y).
    static bool hayLinea(const QImage &imagen, double x, double y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = imagen.pixelColor(int(x) + dx, int(y) + dy);
                if (std::abs(c.red() - 0x6A) < 0x18 && std::abs(c.green() - 0x6A) < 0x18) return true;
            }
        return false;
    }
};

TEST_F(Discovery, BeforeAnyApplyEveryItemShowsInDocumentOrder) {
    entro(true, [](Xml &doc) { doc.at("discovery/noticias/noticia[3]/icono").setText("imgs/otro.png"); });
    EXPECT_TRUE(Main::_isNots);
    EXPECT_EQ(Main::_pantalla, "inicioDis");
    EXPECT_EQ(dis().numNoticias(), 16);
    EXPECT_EQ(filas(), todas()) << "an item of no known theme is listed before the first apply";
    EXPECT_TRUE(dis().filtrosTemas.isEmpty());
    EXPECT_TRUE(dis().filtrosCono.isEmpty());
    EXPECT_FALSE(Main::_expFiltrosNews->visible());
    EXPECT_TRUE(Main::_expNoticias->visible());
    EXPECT_FALSE(logged("No hay conexión"));
    EXPECT_TRUE(encendido("btn_1_0") && encendido("btn_2_0") && encendido("btn_1_3") && encendido("btn_2_7"));
}

TEST_F(Discovery, EverythingOnDropsItemsOfUnknownThemeOrLevel) {
    entroSinExplicacion([](Xml &doc) {
        doc.at("discovery/noticias/noticia[3]/icono").setText("imgs/otro.png");
        doc.at("discovery/noticias/noticia[5]/nivel").setText("0");
        doc.at("discovery/noticias/noticia[6]/nivel").setText(" 2");
    });
    const auto bombillas = find(fila(5) + "/izquierda/bombillas");
    ASSERT_TRUE(bombillas);
    EXPECT_EQ(std::static_pointer_cast<Container>(bombillas)->numChildren(), 0) << "level 0 shows no bulbs";
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(busco());
    std::vector<int> esperadas = todas();
    std::erase_if(esperadas, [](int i) { return i == 3 || i == 5 || i == 6; });
    EXPECT_EQ(filas(), esperadas);
    EXPECT_EQ(dis().filtrosTemas, "1,2,3,4");
    EXPECT_EQ(dis().filtrosCono, "5,6,7");
    EXPECT_FALSE(Main::_expFiltrosNews->visible()) << "an apply hides the panel";
}

TEST_F(Discovery, OneThemeOffRemovesItsRowsAndTheAllOnMark) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(pliego("temas"));
    ASSERT_TRUE(toco("temas", 2)); // fossils
    EXPECT_FALSE(encendido("btn_1_2"));
    EXPECT_FALSE(encendido("btn_1_0"));
    EXPECT_TRUE(encendido("btn_2_0")) << "the other family's mark stays";
    EXPECT_EQ(filas(), todas()) << "nothing changes before the apply";
    ASSERT_TRUE(busco());
    EXPECT_EQ(dis().filtrosTemas, "1,3,4");
    EXPECT_EQ(filas(), donde([](double t, double) { return t != 2; }));
    EXPECT_FALSE(filas().empty());

    ASSERT_TRUE(abroFiltros());
    EXPECT_GT(Main::_noticias->getChildIndex(Main::_expFiltrosNews.get()),
              Main::_noticias->getChildIndex(dis().listado()->parent()))
        << "reopened above the list";
    ASSERT_TRUE(toco("temas", 2));
    EXPECT_TRUE(encendido("btn_1_0"));
}

TEST_F(Discovery, NoKnowledgeLevelEmptiesTheListAndAllBringsItBack) {
    entroSinExplicacion();
    ASSERT_TRUE(dis().scrollListado()) << "16 items do not fit below the top bar";
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(pliego("conocimientos"));
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(toco("conocimientos", k));
    EXPECT_FALSE(encendido("btn_2_0"));
    ASSERT_TRUE(busco());
    EXPECT_TRUE(filas().empty());
    EXPECT_TRUE(dis().filtrosCono.isEmpty());
    EXPECT_FALSE(dis().scrollListado()) << "an empty list needs no scroller";

    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(toco("conocimientos", 1));
    ASSERT_TRUE(busco());
    EXPECT_EQ(filas(), donde([](double, double c) { return c == 5; }));
    ASSERT_TRUE(abroFiltros());
    for (int k = 2; k <= 3; ++k)
        ASSERT_TRUE(toco("conocimientos", k));
    EXPECT_TRUE(encendido("btn_2_0"));
    ASSERT_TRUE(busco());
    EXPECT_EQ(filas(), todas());
    EXPECT_TRUE(dis().scrollListado()) << "a list that no longer fits scrolls again";
}

TEST_F(Discovery, MarksAndStrayEntriesDoNotReact) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(tap(panel + "/temas/caja/btn_1_0"));
    EXPECT_TRUE(encendido("btn_1_0")) << "the all-on mark is display only";

    const size_t temas = dis().losFiltrosTemas.size(), cono = dis().losFiltrosCono.size();
    auto extra = dis().creoBtnCirculo(true, "btn_3_5");
    auto cero = dis().creoBtnCirculo(true, "btn_1_0");
    EXPECT_TRUE(logged("Filtro sin familia: btn_3_5"));
    EXPECT_EQ(dis().losFiltrosCono.size(), cono);
    EXPECT_EQ(dis().losFiltrosTemas.size(), temas + 1);
    EXPECT_FALSE(extra->hasEventListener(EventType::Click));
    EXPECT_FALSE(cero->hasEventListener(EventType::Click));
}

TEST_F(Discovery, OfflineTheNoticeCoversTheSectionUntilAnOnlineEntry) {
    entro(false);
    EXPECT_TRUE(logged("No hay conexión"));
    EXPECT_TRUE(Main::isDesSin);
    EXPECT_TRUE(Main::isDesSin2);
    ASSERT_TRUE(dis().notS);
    EXPECT_TRUE(dis().notS->visible());
    EXPECT_EQ(Main::_noticias->getChildIndex(dis().notS.get()), Main::_noticias->numChildren() - 1);
    EXPECT_FALSE(tap(seccion + "/barra/btnFiltros")) << "the notice takes the taps";
    EXPECT_FALSE(tap(seccion + "/expNoticias/contenidoExplicacion/cerrarExplicacionNots"));
    EXPECT_EQ(filas(), todas()) << "the list is made all the same";

    const struct {
        bool conectado;
        bool aviso;
    } entradas[] = {{true, false}, {false, true}, {true, false}};
    for (const auto &e : entradas) {
        ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
        advance(600);
        Main::netInf = e.conectado;
        ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/lasnoticias"));
        advance(600);
        EXPECT_EQ(dis().notS->visible(), e.aviso);
    }
    EXPECT_TRUE(tap(seccion + "/barra/btnFiltros"));
    EXPECT_EQ(logLines().count("No hay conexión"), 1);
}

TEST_F(Discovery, OfflineTheNoticeShowsAloneAndItsCrossLeadsAway) {
    entro(false);
    const auto visibles = [] {
        QStringList nombres;
        for (const auto &capa : Main::_noticias->children())
            if (capa->visible()) nombres << capa->name();
        return nombres;
    };
    EXPECT_EQ(visibles(), QStringList({"fondo", "notS"})) << "no list, bar or panel under the notice";

    ASSERT_TRUE(tap(seccion + "/notS/aviso/cerrarAviso"));
    advance(1100);
    EXPECT_EQ(Main::seccionActual, "mitos") << "entered from the intro: the first section";
    EXPECT_FALSE(Main::_noticias->visible());

    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(1100);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/lasnoticias"));
    advance(1100);
    EXPECT_EQ(visibles(), QStringList({"fondo", "notS"}));
    ASSERT_TRUE(tap(seccion + "/notS/aviso/cerrarAviso"));
    advance(1100);
    EXPECT_EQ(Main::seccionActual, "dinofinder") << "back where the user came from";

    Main::netInf = true;
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/lasnoticias"));
    advance(1100);
    EXPECT_FALSE(dis().notS->visible());
    EXPECT_TRUE(visibles().contains("expNoticias")) << "the section as it was before the notice";
    EXPECT_TRUE(visibles().contains("barra"));
    ASSERT_TRUE(tap(seccion + "/expNoticias/contenidoExplicacion/cerrarExplicacionNots"));
    advance(600);
    EXPECT_FALSE(Main::_expNoticias->visible()) << "the explanation's cross works";
}

// A switch in the settings after a visit: the boxes sized by their texts fit the new texts, as a
// start in that language would build them.
TEST_F(Discovery, ALanguageSwitchAfterAVisitLaysTheBoxesOutAgain) {
    entro(false);
    const auto explicacion = [] {
        const auto capa = std::static_pointer_cast<Container>(Main::_expNoticias);
        const auto dentro = capa->getChildByName("contenidoExplicacion")
                                ? capa->getChildByName("contenidoExplicacion")
                                : std::static_pointer_cast<Container>(capa->getChildByName("elscroll"))
                                      ->getChildByName("contenidoExplicacion");
        return std::static_pointer_cast<Container>(dentro);
    };
    for (const auto &[posicion, idioma] : {std::pair{3, "fr"}, std::pair{2, "ds"}}) {
        SCOPED_TRACE(idioma);
        QFile f(QString(DINO_ASSETS_DIR) + "/xml/configuracion_" + idioma + ".xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Main::idioma = posicion;
        ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(f.readAll())));
        frame();

        const auto caja = std::static_pointer_cast<Container>(find(seccion + "/notS/aviso"));
        ASSERT_TRUE(caja);
        const QRectF marco = marcoDe(caja);
        const QRectF mensaje = caja->getChildAt(1)->bounds(stage().get());
        EXPECT_TRUE(marco.contains(mensaje))
            << "the notice's text inside its box: " << mensaje.bottom() << " > " << marco.bottom();
        EXPECT_TRUE(dis().notS->visible()) << "still offline, still the notice alone";
        EXPECT_FALSE(Main::_expNoticias->visible());

        // The explanation's pieces one below the other, none over the next.
        std::vector<std::pair<double, double>> piezas;
        for (const auto &hijo : explicacion()->children())
            if (!hijo->name().startsWith("cerrar"))
                piezas.emplace_back(hijo->y(), hijo->y() + hijo->height());
        std::sort(piezas.begin(), piezas.end());
        for (size_t i = 1; i < piezas.size(); ++i)
            EXPECT_GE(piezas[i].first, piezas[i - 1].second - 0.5)
                << "piece " << i << " overlaps the one above";
        const QRectF marcoPanel = marcoDe(Main::_expNoticias);
        EXPECT_GE(marcoPanel.height() + 1,
                  std::min(piezas.back().second, funcionesPanel::altoPanel() - Main::margen))
            << "the panel holds its content";
    }
    EXPECT_EQ(Main::_noticias->getChildIndex(dis().notS.get()), Main::_noticias->numChildren() - 1)
        << "the notice stays above everything";
}

TEST_F(Discovery, AnOnlineFirstEntryHasNoNoticeUntilAnOfflineOne) {
    entro(true);
    EXPECT_FALSE(dis().notS);
    EXPECT_FALSE(Main::isDesSin);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(600);
    Main::netInf = false;
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/lasnoticias"));
    advance(600);
    ASSERT_TRUE(dis().notS);
    EXPECT_TRUE(dis().notS->visible());
    EXPECT_TRUE(Main::isDesSin2);
    EXPECT_FALSE(Main::isDesSin);
}

TEST_F(Discovery, ARowOpensItsPageAlsoAfterAnApplyAndALanguageSwitch) {
    entroSinExplicacion();
    const auto direccion = [](int i, const QString &idioma) {
        QFile f(QString(DINO_ASSETS_DIR) + "/xml/configuracion_" + idioma + ".xml");
        f.open(QIODevice::ReadOnly);
        return Xml::parse(f.readAll())->text(QString("discovery/noticias/noticia[%1]/url").arg(i)).trimmed();
    };
    ASSERT_TRUE(tap(fila(0)));
    advance(100);
    ASSERT_EQ(web().loads(), QStringList{direccion(0, "es")});
    EXPECT_EQ(Main::_pantalla, "urlExt");
    ASSERT_TRUE(web().paint(web().last()));
    frame();
    const double arriba = 109 * Main::factor + Main::margen;
    EXPECT_EQ(web().last()->rect,
              QRectF(Main::posX, arriba, Main::anchoSeccion, Main::alto - arriba).toRect());
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_EQ(Main::_pantalla, "inicioDis");
    // A row's text, the row scrolled into view.
    const auto textoDe = [this](int i, const QString &campo) {
        const auto caja = std::static_pointer_cast<Container>(find(fila(i) + "/derecha/" + campo));
        return caja ? std::static_pointer_cast<TextField>(caja->getChildAt(0))->plainText() : QString();
    };
    const QString fecha = textoDe(2, "fecha"), titular = textoDe(2, "titular");
    ASSERT_FALSE(fecha.isEmpty());

    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(pliego("temas"));
    ASSERT_TRUE(toco("temas", 2));
    ASSERT_TRUE(busco());
    const int primera = filas().front();
    ASSERT_TRUE(tap(fila(primera)));
    advance(100);
    EXPECT_EQ(web().loads().back(), direccion(primera, "es"));
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));

    QFile ingles(QString(DINO_ASSETS_DIR) + "/xml/configuracion_en.xml");
    ASSERT_TRUE(ingles.open(QIODevice::ReadOnly));
    Main::idioma = 1;
    const auto documentoIngles = Xml::parse(ingles.readAll());
    documentoIngles->at("discovery/noticias/noticia[2]/lugar").setAttribute("fecha", "MMXX");
    ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(documentoIngles->toBytes())));
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(toco("temas", 2));
    ASSERT_TRUE(busco());
    EXPECT_EQ(textoDe(2, "fecha"), fecha) << "the date stays as made";
    EXPECT_NE(textoDe(2, "titular"), titular) << "the headline follows the language";
    ASSERT_NE(direccion(2, "es"), direccion(2, "en"));
    ASSERT_TRUE(tap(fila(2)));
    advance(100);
    EXPECT_EQ(web().loads().back(), direccion(2, "en")) << "the address of the language on show";
}

TEST_F(Discovery, ADragOfTheListOpensNothing) {
    entroSinExplicacion();
    const QPointF centro = find(fila(1))->bounds(stage().get()).center();
    drag(centro, centro - QPointF(0, 200));
    advance(1200);
    EXPECT_TRUE(web().views().empty());
    EXPECT_FALSE(Main::_urlExterna->visible());
    EXPECT_GT(dis().scrollListado()->position(), 0);
    dis().scrollListado()->scrollTo(0);
    ASSERT_TRUE(tap(fila(1)));
    advance(100);
    EXPECT_EQ(web().views().size(), 1u) << "a tap after the drag opens";
}

TEST_F(Discovery, ADragOfThePanelThroughItsScrollResetLeavesRowsTappable) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    ASSERT_TRUE(pliego("temas"));
    ASSERT_TRUE(pliego("conocimientos"));
    const QPointF caja = find(panel + "/conocimientos/caja")->bounds(stage().get()).center();
    press(caja);
    glide(caja, caja - QPointF(0, 60), 160, 8);
    ASSERT_TRUE(Main::_isMouseMoved);
    release(caja - QPointF(0, 60)); // over the header box: its reset runs mid-drag
    advance(200);
    press(caja);
    glide(caja, caja - QPointF(0, 40), 100, 5); // a drag during the 0.5 s reset
    release(caja - QPointF(0, 40));
    advance(1500);
    EXPECT_FALSE(Main::_isMouseMoved);
    ASSERT_TRUE(tap(seccion + "/expFiltrosNews/elscroll/contenidoFiltros/cerrarFiltros"));
    ASSERT_TRUE(tap(fila(0)));
    advance(100);
    EXPECT_EQ(web().views().size(), 1u);
}

class DiscoveryTam : public Discovery, public ::testing::WithParamInterface<QSize> {
protected:
    QSize initialStageSize() const override { return GetParam(); }
    QString nombre(const QString &base) const {
        return QString("%1-%2.png").arg(base).arg(GetParam().width());
    }
};

TEST_P(DiscoveryTam, RowsNeverOverlapAndStayOnScreen) {
    entroSinExplicacion();
    for (const bool aplicado : {false, true}) {
        SCOPED_TRACE(aplicado);
        if (aplicado) {
            ASSERT_TRUE(abroFiltros());
            ASSERT_TRUE(busco());
        }
        const auto &hijos = dis().listado()->children();
        ASSERT_EQ(hijos.size(), dis().filas().construidas().size()) << "the list holds its rows only";
        ASSERT_GE(hijos.size(), 2u);
        for (size_t i = 0; i < hijos.size(); ++i) {
            const QRectF caja = hijos[i]->bounds(dis().listado().get());
            EXPECT_LE(hijos[i]->bounds(stage().get()).right(), stage()->stageWidth());
            if (i + 1 < hijos.size()) {
                EXPECT_LE(caja.bottom(), hijos[i + 1]->bounds(dis().listado().get()).top()) << i;
            }
            for (const char *texto : {"titular", "texto", "url"}) {
                const auto campo =
                    std::static_pointer_cast<Container>(
                        std::static_pointer_cast<Container>(hijos[i])->getChildByName("derecha"))
                        ->getChildByName(texto);
                EXPECT_LE(campo->bounds(dis().listado().get()).bottom(), caja.bottom()) << i << texto;
            }
        }
    }
    const QImage lista(shot(nombre("discovery-lista")));
    ASSERT_FALSE(lista.isNull());
    // The first row: its left column's fill below the bulbs, the yellow of its date.
    const QRectF izquierda = find(fila(0) + "/izquierda")->bounds(stage().get());
    EXPECT_EQ(lista.pixel(izquierda.center().x(), izquierda.bottom() - 2) & 0xFFFFFF, Main::colorRelleno);
    EXPECT_EQ(lista.pixel(Main::posX + 2, stage()->stageHeight() / 2) & 0xFFFFFF, Main::colorNegro)
        << "the section's black ground";
}

TEST_P(DiscoveryTam, TheFilterPanelFoldsOneFamilyAtATime) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    const auto buscar = find(rutaBuscar());
    const auto bloqueCono = find(panel + "/conocimientos");
    const double casaBuscar = buscar->y(), casaCono = bloqueCono->y();
    EXPECT_FALSE(find(panel + "/temas/filtros")) << "a folded list takes no room in the content";
    EXPECT_FALSE(find(panel + "/conocimientos/filtros"));
    QImage cerrado(shot(nombre("discovery-filtros")));
    const QRectF marco = marcoDe(Main::_expFiltrosNews);
    EXPECT_NEAR(marco.width(), Main::ancho - Main::posX - 4 * Main::margen, 1);
    EXPECT_NEAR(marco.center().x(), Main::posX + Main::anchoSeccion / 2, 1);
    EXPECT_LE(marco.bottom(), stage()->stageHeight());

    ASSERT_TRUE(pliego("temas"));
    const auto temas = find(panel + "/temas/filtros");
    ASSERT_TRUE(temas);
    EXPECT_TRUE(mostrado(temas));
    EXPECT_NEAR(bloqueCono->y(), casaCono + temas->height() + Main::margen / 2, 0.5);
    EXPECT_DOUBLE_EQ(buscar->y(), casaBuscar) << "the apply button stays on its band";
    const QImage temasAbiertos(shot(nombre("discovery-filtros-temas")));
    const auto punto = find(panel + "/temas/filtros/filtro_1/btn_1_1/activo");
    const QPoint centroPunto = punto->bounds(stage().get()).center().toPoint();
    EXPECT_EQ(temasAbiertos.pixel(centroPunto) & 0xFFFFFF, Main::colorTexto) << "an entry's dot shows";
    EXPECT_NE(cerrado.pixel(centroPunto) & 0xFFFFFF, Main::colorTexto);

    ASSERT_TRUE(pliego("conocimientos"));
    EXPECT_FALSE(temas->visible()) << "the themes fold at once";
    EXPECT_FALSE(find(panel + "/temas/filtros"));
    const auto cono = find(panel + "/conocimientos/filtros");
    ASSERT_TRUE(cono);
    EXPECT_TRUE(mostrado(cono));
    EXPECT_NEAR(bloqueCono->y(), casaCono, 0.5);
    EXPECT_DOUBLE_EQ(buscar->y(), casaBuscar);
    EXPECT_GE(buscar->bounds(stage().get()).top(), dis().scrollFiltros()->bounds(stage().get()).bottom())
        << "the apply button stands below what scrolls";
    shot(nombre("discovery-filtros-conocimientos"));

    ASSERT_TRUE(pliego("conocimientos"));
    EXPECT_FALSE(cono->visible());
    EXPECT_NEAR(buscar->y(), casaBuscar, 0.5);
    EXPECT_EQ(dis().familiaDesplegada(), 0);

    ASSERT_TRUE(abroFiltros());
    EXPECT_FALSE(Main::_expFiltrosNews->visible()) << "the filter button toggles the panel";
}

TEST_P(DiscoveryTam, QuickHeaderTapsEndWithOneListAndTheButtonBelowIt) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    const struct {
        const char *nombre;
        std::vector<const char *> toques;
    } secuencias[] = {
        {"fold then unfold", {"temas", "temas", "temas"}},
        {"unfold then fold", {"conocimientos", "conocimientos"}},
        {"switch quickly", {"temas", "conocimientos", "temas"}},
        {"switch and fold", {"conocimientos", "temas", "temas", "conocimientos"}},
    };
    for (const auto &s : secuencias) {
        SCOPED_TRACE(s.nombre);
        for (const char *familia : s.toques)
            ASSERT_TRUE(pliego(familia, 200));
        advance(1500);
        const auto temas = find(panel + "/temas/filtros"), cono = find(panel + "/conocimientos/filtros");
        EXPECT_FALSE(mostrado(temas) && mostrado(cono));
        const auto contenido = dis().contenidoFiltros().get();
        EXPECT_GE(find(rutaBuscar())->bounds(stage().get()).top(),
                  dis().scrollFiltros()->bounds(stage().get()).bottom())
            << "the apply button stands below what scrolls";
        if (mostrado(temas)) {
            EXPECT_GE(find(panel + "/conocimientos")->y(), temas->bounds(contenido).bottom());
        }
        for (const auto &lista : {temas, cono})
            EXPECT_TRUE(!lista || !lista->visible() || lista->alpha() == 1) << "no list is left half faded";
    }
}

TEST_P(DiscoveryTam, TheExplanationFitsItsContent) {
    entro();
    const auto panelExp = Main::_expNoticias;
    const auto contenido = find(seccion + "/expNoticias/contenidoExplicacion");
    ASSERT_TRUE(contenido) << "the explanation fits without scrolling";
    const QRectF marco = marcoDe(panelExp);
    EXPECT_NEAR(marco.height(), marcoDe(contenido).height() + Main::margen / 2, 1);
    EXPECT_LE(marco.height(), Main::alto - 3.5 * Main::margen + 1);
    EXPECT_NEAR(marco.center().y(), Main::alto / 2, 1);
    EXPECT_GT(Main::_noticias->getChildIndex(panelExp.get()),
              Main::_noticias->getChildIndex(Main::_expFiltrosNews.get()));
    const QImage imagen(shot(nombre("discovery-explicacion")));
    EXPECT_TRUE(hayLinea(imagen, marco.center().x(), marco.top())) << "its frame's top";
    EXPECT_TRUE(hayLinea(imagen, marco.center().x(), marco.bottom())) << "its frame's bottom";

    ASSERT_TRUE(tap("main/contenedor/menu/info"));
    const auto pista = Main::_elementosInformacion->getChildByName("expNot");
    ASSERT_TRUE(pista);
    EXPECT_TRUE(pista->visible()) << "the help overlay shows the list's hint";
    EXPECT_TRUE(pista->bounds(stage().get()).contains(QPointF(Main::ancho / 2 + 2, Main::alto / 2 + 2)));
    Main::_funciones->fInfo();
    ASSERT_FALSE(Main::_informacion->visible());

    ASSERT_TRUE(tap(seccion + "/expNoticias/contenidoExplicacion/cerrarExplicacionNots"));
    advance(250);
    EXPECT_GT(panelExp->alpha(), 0);
    advance(400);
    EXPECT_FALSE(panelExp->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDis");
}

TEST_P(DiscoveryTam, TheNoticeDimsTheSectionAroundItsBox) {
    entro(false);
    const QImage imagen(shot(nombre("discovery-sin-conexion")));
    const QRectF caja = marcoDe(find(seccion + "/notS/aviso"));
    EXPECT_NEAR(caja.center().x(), Main::posX + Main::anchoSeccion / 2, 1);
    EXPECT_NEAR(caja.center().y(), Main::alto / 2, 1);
    const QColor fuera = imagen.pixelColor(Main::posX + 4, Main::alto - 4);
    EXPECT_LT(fuera.lightness(), 20) << "dimmed outside the box";
    EXPECT_TRUE(hayLinea(imagen, caja.left(), caja.center().y())) << "the box's frame";
}

INSTANTIATE_TEST_SUITE_P(Tamanos, DiscoveryTam, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

// The shapes of the screens the app meets, a phone's 5:3 to a 20:9 one, 4:3 and 16:10 tablets.
class DiscoveryFormas : public DiscoveryTam {};

// Whatever family is open, the apply button stands whole inside the panel, where a finger reaches
// it, and applies from there; an open family's rows show their icons and labels on the list's
// ground, no frame drawn around a row.
TEST_P(DiscoveryFormas, TheApplyButtonStaysInViewWithEachFamilyOpen) {
    entroSinExplicacion();
    ASSERT_TRUE(abroFiltros());
    const double m = Main::margen;
    const QRectF marco = marcoDe(Main::_expFiltrosNews);
    for (const char *familia : {"temas", "conocimientos"}) {
        SCOPED_TRACE(familia);
        ASSERT_TRUE(pliego(familia));
        const auto boton = find(rutaBuscar());
        ASSERT_TRUE(boton);
        const QRectF caja = boton->bounds(stage().get());
        EXPECT_TRUE(marco.contains(caja)) << caja.bottom() << " > " << marco.bottom();
        EXPECT_TRUE(tomaElToque(rutaBuscar())) << "the apply button is out of reach";
        EXPECT_GT(coloursIn(caja.adjusted(2, 2, -2, -2)), 1) << "its label shows";

        const QImage imagen(shot(nombre(QString("discovery-filtros-abierto-%1").arg(familia))));
        const QRectF lista = find(panel + "/" + familia + "/filtros")->bounds(stage().get());
        EXPECT_NEAR(marcoDe(find(panel + "/" + familia + "/filtros")).top(),
                    marcoDe(find(panel + "/" + familia + "/caja")).bottom() - 1, 1.5)
            << "the list hangs from its header box's bottom line";
        const QRectF ventana = dis().scrollFiltros()->bounds(stage().get());
        const int x = int(lista.right() - 1.5 * m);
        QStringList otros;
        // Within the list's frame, from its first row's top to its last row's bottom.
        for (int y = int(std::max(lista.top(), ventana.top()) + m / 2);
             y < int(std::min(lista.bottom(), ventana.bottom()) - m / 2); ++y)
            if ((imagen.pixel(x, y) & 0xFFFFFF) != Main::colorRelleno)
                otros << QString("%1: %2").arg(y).arg(imagen.pixel(x, y) & 0xFFFFFF, 6, 16);
        EXPECT_TRUE(otros.isEmpty()) << "lines cross the list's ground at x " << x << ", y "
                                     << otros.join(", ").toStdString();

        // A header's arrow is a triangle: its wide side where the ink is. The open family's points
        // up, the folded one's down.
        const auto tintaArriba = [&imagen, this](const QString &ruta) {
            const QRect r = find(ruta)->bounds(stage().get()).toAlignedRect();
            int arriba = 0, abajo = 0;
            for (int fy = r.top(); fy <= r.bottom(); ++fy)
                for (int fx = r.left(); fx <= r.right(); ++fx)
                    if ((imagen.pixel(fx, fy) & 0xFFFFFF) != Main::colorRelleno)
                        (fy < r.center().y() ? arriba : abajo) += 1;
            return arriba - abajo;
        };
        const QString otra = QString(familia) == "temas" ? "conocimientos" : "temas";
        EXPECT_LT(tintaArriba(panel + "/" + familia + "/caja/flechaFamilia"), 0) << "the open family's arrow";
        if (find(panel + "/" + otra + "/caja/flechaFamilia")->bounds(stage().get()).intersects(ventana)) {
            EXPECT_GT(tintaArriba(panel + "/" + otra + "/caja/flechaFamilia"), 0)
                << "a folded family's arrow";
        }
    }
    ASSERT_TRUE(toco("conocimientos", 1));
    ASSERT_TRUE(tap(rutaBuscar()));
    EXPECT_FALSE(Main::_expFiltrosNews->visible()) << "applied from the band";
    EXPECT_EQ(filas(), donde([](double, double nivel) { return nivel != 5; }));
}

INSTANTIATE_TEST_SUITE_P(
    Formas, DiscoveryFormas,
    ::testing::Values(QSize(800, 480), QSize(960, 640), QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080),
                      QSize(2048, 1536), QSize(2400, 1080), QSize(2560, 1600)),
    [](const auto &caso) {
        return QString("w%1x%2").arg(caso.param.width()).arg(caso.param.height()).toStdString();
    });

} // namespace

constexpr int largas = 90;

// The places of a list built whole, row by row as the list builds a row: each row's top, and the
// list's length.
struct Completa {
    std::vector<double> lugares;
    double largo = 0;
};
Completa listaCompleta(discovery &dis) {
    Completa c;
    double y = 0;
    for (int indice : dis.filas().orden()) {
        const Ptr<Sprite> fila = dis.creoNoticia(indice);
        c.lugares.push_back(y);
        c.largo = y + fila->height();
        y = c.largo + Main::margen / 5;
        funcionesFabrica::olvidoTextos(*fila);
    }
    std::erase_if(dis.arrayNoticias, [](const auto &par) { return !par.second->parent(); });
    return c;
}

// Every row's place and the scroll range are those of the list built whole, and the rows built
// stand at their places in order.
void esComoCompleta(discovery &dis) {
    const Completa completa = listaCompleta(dis);
    const FilasCercanas &filas = dis.filas();
    ASSERT_EQ(completa.lugares.size(), filas.orden().size());
    for (size_t k = 0; k < completa.lugares.size(); ++k)
        ASSERT_DOUBLE_EQ(filas.lugar(int(k)), completa.lugares[k])
            << "row " << k << " of item " << filas.orden()[k];
    EXPECT_DOUBLE_EQ(filas.largo(), completa.largo);
    ASSERT_TRUE(dis.scrollListado());
    EXPECT_DOUBLE_EQ(dis.scrollListado()->maxPosition(),
                     completa.largo + Main::margen - dis.scrollListado()->windowHeight());
    const auto &hijos = dis.listado()->children();
    for (size_t i = 0; i < hijos.size(); ++i) {
        const int puesto = *std::next(filas.construidas().begin(), long(i));
        EXPECT_EQ(hijos[i], filas.fila(filas.orden()[size_t(puesto)])) << "in order";
        EXPECT_DOUBLE_EQ(hijos[i]->y(), completa.lugares[size_t(puesto)]);
        EXPECT_DOUBLE_EQ(hijos[i]->height(), filas.extension(puesto));
    }
}

TEST_F(Discovery, TheShippedListIsPlacedAsAListBuiltWhole) {
    entroSinExplicacion();
    esComoCompleta(dis());
}

// A long list opens with its first rows measured, the rest measured a batch a frame, each at the end
// of the list: the order, the places and the scroll range are those of a list built whole.
TEST_F(Discovery, ALongListOpensAtOnceAndIsPlacedAsAListBuiltWhole) {
    ASSERT_TRUE(entroLargo(catalogoGrande::noticias));
    EXPECT_EQ(dis().medidas(), discovery::medidasDeInmediato) << "not every row measured at once";
    advance(Ticker::framePeriod);
    EXPECT_EQ(dis().medidas(), discovery::medidasDeInmediato + discovery::medidasPorCuadro);
    advance(2000);
    ASSERT_EQ(dis().medidas(), catalogoGrande::noticias);
    EXPECT_EQ(filas(), todas());
    esComoCompleta(dis());
}

// However long the list, only the rows near the view are built: scrolled from end to end and back,
// every row in view is there, the rows held stay few, and so do their texts in the language registry.
TEST_F(Discovery, ScrollingALongListEndToEndKeepsFewRowsBuilt) {
    ASSERT_TRUE(entroLargo(catalogoGrande::noticias));
    advance(2000);
    ASSERT_TRUE(dis().scrollListado());
    TouchScroller &scroll = *dis().scrollListado();
    const FilasCercanas &filas = dis().filas();
    const double ventana = scroll.windowHeight();
    double masBaja = filas.extension(0);
    for (size_t k = 0; k < filas.orden().size(); ++k)
        masBaja = std::min(masBaja, filas.extension(int(k)));
    // Built: the rows within half a window of the view; kept: those within a window.
    const size_t cota = size_t(3 * ventana / (masBaja + Main::margen / 5)) + 3;
    const size_t registrados = Main::_arrayTextField.size();
    size_t mas = 0;
    const auto miro = [&](double p) {
        scroll.scrollTo(p);
        frame();
        mas = std::max(mas, filas.construidas().size());
        ASSERT_LE(filas.construidas().size(), cota) << "at " << p;
        EXPECT_EQ(size_t(dis().listado()->numChildren()), filas.construidas().size());
        for (size_t k = 0; k < filas.orden().size(); ++k) {
            const bool enVista = filas.lugar(int(k)) < scroll.position() + ventana &&
                                 filas.lugar(int(k)) + filas.extension(int(k)) > scroll.position();
            if (enVista) {
                ASSERT_TRUE(filas.fila(filas.orden()[k])) << "row " << k << " in view at " << p;
            }
        }
    };
    for (double p = 0; p < scroll.maxPosition() + ventana / 3; p += ventana / 3)
        miro(std::min(p, scroll.maxPosition()));
    EXPECT_TRUE(filas.fila(catalogoGrande::noticias - 1)) << "the last row at the end";
    EXPECT_FALSE(filas.fila(0));
    for (double p = scroll.maxPosition(); p > -ventana / 3; p -= 2.5 * ventana)
        miro(std::max(p, 0.0));
    EXPECT_TRUE(filas.fila(0));
    EXPECT_GE(mas, 3u);
    EXPECT_LE(Main::_arrayTextField.size(), registrados + 4 * cota) << "released rows leave the registry";
    Main::_expNoticias->setVisible(false);
    ASSERT_TRUE(tap(fila(0)));
    advance(100);
    EXPECT_EQ(web().loads().size(), 1) << "a row built again opens its page";
}

// A filter applied while the heights are still being measured holds for the rows measured after it.
TEST_F(Discovery, AFilterAppliedHalfWayHoldsForTheRowsBuiltAfterIt) {
    ASSERT_TRUE(entroLargo(largas));
    for (size_t i = 1; i < dis().losFiltrosTemas.size(); ++i)
        dis().losFiltrosTemas[i]->getChildByName("activo")->setVisible(i == 2);
    dis().aplicarFiltro();
    ASSERT_LT(dis().medidas(), largas);
    advance(2000);
    ASSERT_EQ(dis().medidas(), largas);
    const std::vector<int> construida = filas();
    dis().aplicarFiltro();
    EXPECT_EQ(construida, filas()) << "an apply on the whole list shows the same rows";
    EXPECT_GT(construida.size(), size_t(discovery::medidasDeInmediato) / 4);
    EXPECT_LT(construida.size(), size_t(largas));
    esComoCompleta(dis());
}

// After a language switch the heights are measured again in the new language: the places end as
// a list built whole in it would have them.
TEST_F(Discovery, ALanguageSwitchPlacesTheLongListAsAListBuiltWholeInTheNewLanguage) {
    ASSERT_TRUE(entroLargo(largas));
    advance(2000);
    dis().scrollListado()->scrollTo(dis().scrollListado()->maxPosition() / 2);
    const double antes = dis().filas().largo();
    QFile ingles(assetFile("xml/configuracion_en.xml"));
    ASSERT_TRUE(ingles.open(QIODevice::ReadOnly));
    const auto documento =
        Xml::parse(catalogoGrande::documento(ingles.readAll(), "2030/1/1 10:00 AM", 37, largas));
    // Every third body twice as long: those rows grow, built or not.
    for (int i = 0; i < largas; i += 3) {
        XmlNode cuerpo = documento->at(QString("discovery/noticias/noticia[%1]/texto").arg(i));
        cuerpo.setText(cuerpo.text() + " " + cuerpo.text());
    }
    Main::idioma = 1;
    ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(documento->toBytes())));
    advance(2000);
    EXPECT_GT(dis().filas().largo(), antes);
    EXPECT_EQ(filas(), todas());
    esComoCompleta(dis());
}
