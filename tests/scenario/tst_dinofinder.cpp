#include "scenario/tst_dinofinder.h"

#include "includes/funciones.h"
#include "platform/device/PositionSource.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <cmath>

namespace {

const QString barra = seccionDF + "listadoDF/barraDF/btnBarra";

QPointF centro(const DisplayObject &o) {
    return o.bounds(o.stage()).center();
}

TEST_F(Finder, ListInDistanceOrderWithRankColours) {
    entro();
    const auto &lugares = df().losLugares;
    ASSERT_EQ(lugares.size(), 37u);
    struct Caso {
        size_t puesto;
        const char *nombre;
        const char *etiqueta;
        quint32 color;
    };
    const Caso casos[] = {
        {0, "Huellas de Fumanya", "292 KM", Main::colorNaranja},
        {1, "Dinópolis", "366 KM", Main::colorNaranja},
        {2, "Yacimiento de Las Hoyas", "433 KM", Main::colorNaranja},
        {3, "Museo de Paleontología de Castilla-La Mancha (MUPA)", "452 KM", Main::colorAzulC},
        {36, "Museo Australiano", "17133 KM", Main::colorAzulC},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(df().losLugaresObjetos[c.puesto].nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(textoDe(*lugares[c.puesto], "distancia"), c.etiqueta);
        EXPECT_EQ(colorDe(*lugares[c.puesto], "distancia"), c.color) << c.puesto;
        EXPECT_EQ(colorDe(*lugares[c.puesto], "pais"), c.color) << c.puesto;
    }
    // Each entry stands by its own width times its rank, half a margin apart.
    for (size_t r = 0; r < lugares.size(); ++r)
        EXPECT_NEAR(lugares[r]->x(), double(r) * (lugares[r]->width() + Main::margen / 2), 1e-6) << r;
    EXPECT_EQ(Main::_pantalla, "inicioDF");
    EXPECT_FALSE(Main::isDFSin);
}

TEST_F(Finder, AFixBeforeTheBuildDecidesTheDistancesAndALaterOneChangesNone) {
    ASSERT_TRUE(startToIntro([] { Main::geo = nmeaSource(); }));
    ASSERT_TRUE(pumpUntil([] { return Main::myGeo.latitud != 39.7647; }));
    construyo(true);
    EXPECT_EQ(df().losLugaresObjetos[0].nombre, "Icnitas de Enciso");
    EXPECT_EQ(textoDe(*df().losLugares[0], "distancia"), "127 KM");

    Main::myGeo = {-33.9, 151.2};
    cierroExplicacion();
    ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    ASSERT_TRUE(tap(enPanel("buscar")));
    EXPECT_EQ(textoDe(*df().losLugares[0], "distancia"), "127 KM");
    EXPECT_EQ(enLista().front(), 32);
}

TEST_F(Finder, ShortRowHasAnInvisibleKnobAndAnInertSlider) {
    entro(true, defaultStageSize, sitios([](int i) { return i < 3; }));
    cierroExplicacion();
    EXPECT_FALSE(df().isScroll);
    EXPECT_EQ(df().btnBarra->alpha(), 0);
    EXPECT_FALSE(find(seccionDF + "listadoDF/elscroll"));
    const QPointF antes(Main::_listadoSitios->x(), Main::_listadoSitios->y());
    drag(centro(*df().btnBarra), centro(*df().btnBarra) + QPointF(300, 0));
    advance(100);
    EXPECT_EQ(df().btnBarra->x(), 0);
    EXPECT_EQ(QPointF(Main::_listadoSitios->x(), Main::_listadoSitios->y()), antes);
    EXPECT_EQ(enLista(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Finder, DraggingTheKnobToTheEndShowsTheRowsEnd) {
    entro();
    cierroExplicacion();
    ASSERT_TRUE(df().isScroll);
    EXPECT_EQ(df().btnBarra->alpha(), 1);
    const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll");
    ASSERT_TRUE(scroll);
    const QRectF pista = find(seccionDF + "listadoDF/barraDF/barra")->bounds(stage().get());
    const QPointF desde = centro(*df().btnBarra);
    press(desde);
    glide(desde, QPointF(pista.right() + 50, desde.y()));
    release(QPointF(pista.right() + 50, desde.y()));
    advance(100);
    EXPECT_NEAR(df().btnBarra->bounds(stage().get()).right(), pista.right(), 1);
    EXPECT_NEAR(scroll->position(), scroll->maxPosition(), 1);
    // The last entry stops two margins short of the window's right edge.
    const double bordeVentana = Main::posX + Main::anchoSeccion - Main::margen;
    EXPECT_NEAR(df().losLugares.back()->bounds(stage().get()).right(), bordeVentana - 2 * Main::margen, 1);

    // A move after the release moves nothing.
    move(desde);
    advance(100);
    EXPECT_NEAR(scroll->position(), scroll->maxPosition(), 1);
}

TEST_F(Finder, ALostFingerEndsTheKnobDrag) {
    entro();
    cierroExplicacion();
    const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll");
    ASSERT_TRUE(scroll);
    const QPointF desde = centro(*df().btnBarra);
    press(desde);
    move(desde + QPointF(100, 0));
    advance(50);
    const double x = df().btnBarra->x(), posicion = scroll->position();
    ASSERT_GT(x, 0);
    stage()->pointerCancel();
    move(desde + QPointF(300, 0));
    move(desde + QPointF(350, 0));
    advance(50);
    EXPECT_DOUBLE_EQ(df().btnBarra->x(), x);
    EXPECT_DOUBLE_EQ(scroll->position(), posicion);
}

TEST_F(Finder, SwipingTheRowMovesTheKnob) {
    entro();
    cierroExplicacion();
    const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll");
    ASSERT_TRUE(scroll);
    const QPointF en = centro(*df().losLugares[2]);
    drag(en, en - QPointF(300, 0));
    advance(1200);
    ASSERT_GT(scroll->position(), 0);
    const double recorrido = Main::anchoSeccion - 2 * Main::margen - df().btnBarra->width();
    const double exceso = Main::_listadoSitios->width() - (Main::anchoSeccion - 2 * Main::margen);
    EXPECT_NEAR(df().btnBarra->x(), scroll->position() * recorrido / exceso, 0.5);
}

TEST_F(Finder, OfflineFormListsInDocumentOrderOverTheFixedMap) {
    entro(false);
    EXPECT_TRUE(Main::isDFSin);
    EXPECT_FALSE(df().map);
    std::vector<int> orden(37);
    std::iota(orden.begin(), orden.end(), 0);
    EXPECT_EQ(enLista(), orden);
    for (size_t i = 0; i < df().losLugares.size(); ++i) {
        EXPECT_EQ(textoDe(*df().losLugares[i], "distancia"), "0 KM");
        EXPECT_EQ(colorDe(*df().losLugares[i], "pais"), i < 3 ? Main::colorNaranja : Main::colorAzulC);
        EXPECT_EQ(df().losLugaresObjetos[i].distancia, 0);
    }
    // No selector: the top menu is not in the section.
    EXPECT_FALSE(find(seccionDF + "menuDF"));
    ASSERT_TRUE(df().mapS);
    EXPECT_EQ(df().mapS->parent(), Main::_elmapa.get());
    EXPECT_EQ(df().mapS->clipRect(), QRectF(0, 0, Main::anchoSeccion, Main::altoDF));
    const auto aviso = df().mapS->getChildByName("aviso");
    ASSERT_TRUE(aviso);
    EXPECT_NEAR(aviso->x() + aviso->width() / 2, Main::anchoSeccion / 2, 1);
    EXPECT_NEAR(aviso->y() + aviso->height() / 2, Main::altoDF / 2, 1);
}

TEST_F(Finder, ExplanationOnTheFirstEntryOnlyAndTheKeyFollowsTheScreen) {
    entro();
    EXPECT_TRUE(Main::_expDF->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDF");
    ASSERT_TRUE(Main::_elementosInformacion->getChildByName("expMapa"));
    cierroExplicacion();
    EXPECT_FALSE(Main::_expDF->visible());
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");

    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(1200);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(1200);
    EXPECT_TRUE(Main::_dinof->visible());
    EXPECT_FALSE(Main::_expDF->visible());
    // The help overlay offers the finder's hints again, not the bare left bar of "defecto".
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");
    Main::_funciones->checkInfo();
    EXPECT_TRUE(Main::_elementosInformacion->getChildByName("expMapa")->visible());
    EXPECT_TRUE(Main::_elementosInformacion->getChildByName("btnInfoSelectorDF")->visible());
}

TEST_F(Finder, TheKeyStaysOnTheExplanationWhileItShows) {
    entro();
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(1200);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(1200);
    EXPECT_TRUE(Main::_expDF->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDF");
}

TEST_F(Finder, TheSponsorStarMarksOnlySponsors) {
    entro(true, defaultStageSize, [](QDomDocument &doc) {
        QDomElement df = doc.documentElement().firstChildElement("dinofinder");
        int i = 0;
        for (QDomElement s = df.firstChildElement("sitio"); !s.isNull();
             s = s.nextSiblingElement("sitio"), ++i)
            s.firstChildElement("nombre").setAttribute("patrocinador", i == 21 ? "Si" : "No");
    });
    for (size_t r = 0; r < df().losLugares.size(); ++r) {
        const auto estrella = df().losLugares[r]->getChildByName("estrella");
        EXPECT_EQ(bool(estrella), df().losLugaresObjetos[r].numero == 21) << r;
        if (!estrella) continue;
        const auto foto = df().losLugares[r]->getChildByName("imglista");
        EXPECT_NEAR(estrella->x(), Main::margen / 5, 1e-6);
        EXPECT_NEAR(estrella->y(), foto->y() + Main::margen / 5, 1e-6);
        // Over the picture, and a tap there still reaches the picture.
        EXPECT_GT(df().losLugares[r]->getChildIndex(estrella.get()),
                  df().losLugares[r]->getChildIndex(foto.get()));
        EXPECT_FALSE(std::static_pointer_cast<Container>(estrella)->mouseEnabled());
    }
}

// The entries are built a few a frame; a selection applied before the last is built holds for the
// entries built after it, in rank order and with the nearest three marked, as on a whole list.
TEST_F(Finder, ASelectionAppliedHalfWayHoldsForTheEntriesBuiltAfterIt) {
    ASSERT_TRUE(startToIntro());
    Main::netInf = true;
    ASSERT_TRUE(tap("main/intro/menus/dinofinder"));
    // The map builds the records and the first entries once it is on screen.
    for (int i = 0; i < 60 && df().losLugares.empty(); ++i)
        frame();
    ASSERT_EQ(df().losLugares.size(), size_t(dinofinder::lugaresDeInmediato));
    ASSERT_EQ(df().losLugaresObjetos.size(), 37u);
    for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(2))
        b->marco(b->codigo == "7"); // museums only
    df().aplicarFiltro();
    advance(1100);
    ASSERT_EQ(df().losLugares.size(), 37u);
    const std::vector<int> construida = enLista();
    df().aplicarFiltro();
    EXPECT_EQ(construida, enLista()) << "an apply on the whole list shows the same entries";
    ASSERT_FALSE(construida.empty());
    EXPECT_LT(construida.size(), 37u);
    const auto puesto = [this](int numero) {
        const auto &r = df().losLugaresObjetos;
        return std::find_if(r.begin(), r.end(),
                            [numero](const RegistroSitio &x) { return x.numero == numero; }) -
               r.begin();
    };
    EXPECT_GE(puesto(construida.back()), dinofinder::lugaresDeInmediato) << "built after the apply";
    ASSERT_EQ(Main::_listadoSitios->numChildren(), int(construida.size()));
    for (int k = 0; k < Main::_listadoSitios->numChildren(); ++k) {
        const auto lugar = std::static_pointer_cast<Container>(Main::_listadoSitios->getChildAt(k));
        EXPECT_NEAR(lugar->x(), k * (lugar->width() + Main::margen / 2), 1e-6) << k;
        EXPECT_EQ(colorDe(*lugar, "pais"), marcasSitios::colorSegunPuesto(k)) << k;
    }
    EXPECT_EQ(df().marcasActivasPorFiltro.size(), construida.size());
}

TEST_F(Finder, AnEmptyCatalogueBuildsAnEmptyList) {
    entro(true, defaultStageSize, sitios([](int) { return false; }));
    EXPECT_TRUE(df().losLugares.empty());
    EXPECT_EQ(Main::_listadoSitios->numChildren(), 0);
    EXPECT_TRUE(std::isfinite(Main::altoDF));
    EXPECT_GT(Main::altoDF, 0);
    EXPECT_LT(Main::_listadoDF->y(), Main::alto);
    EXPECT_EQ(df().btnBarra->alpha(), 0);
    cierroExplicacion();
    ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    ASSERT_TRUE(tap(enPanel("buscar")));
    EXPECT_TRUE(enLista().empty());
}

TEST_F(Finder, AFilterEntryOutsideTheFiveGroupsIsSkippedWithALogLine) {
    entro(true, defaultStageSize, [](QDomDocument &doc) {
        QDomElement familia = doc.documentElement()
                                  .firstChildElement("dinofinder")
                                  .firstChildElement("textos")
                                  .firstChildElement("filtros")
                                  .firstChildElement("continentes");
        for (const char *grupo : {"7", "0", "uno"}) {
            QDomElement e = doc.createElement("continente");
            e.setAttribute("n", grupo);
            e.setAttribute("f", "99");
            e.appendChild(doc.createTextNode("Atlántida"));
            familia.appendChild(e);
        }
    });
    EXPECT_EQ(logLines().filter("Filtro sin grupo valido").size(), 3);
    EXPECT_EQ(df().losFiltrosCon.size(), 7u);
    for (int grupo = 1; grupo <= 5; ++grupo)
        for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(grupo))
            EXPECT_NE(b->codigo, "99");
}

TEST_F(Finder, ALanguageSwitchRefillsTheTextsAndKeepsOrderAndDistances) {
    entro();
    QFile ingles(Paths::installDir() + "/xml/configuracion_en.xml");
    ASSERT_TRUE(ingles.open(QIODevice::ReadOnly));
    Main::idioma = 1;
    ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(ingles.readAll())));
    const auto titulo = std::static_pointer_cast<Container>(find(enPanel("caracteristicas/titulo")));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(std::static_pointer_cast<TextField>(titulo->getChildByName("texto"))->plainText(),
              "What you can see");
    EXPECT_EQ(textoDe(*df().losLugares[0], "pais"), "Spain");
    EXPECT_EQ(textoDe(*df().losLugares[0], "distancia"), "292 KM");
    EXPECT_EQ(df().losLugaresObjetos[0].numero, 31);
}

// One `sitio` without pictures, coordinates or codes.
void desnudo(QDomDocument &doc) {
    QDomElement catalogo = doc.documentElement().firstChildElement("dinofinder");
    while (!catalogo.firstChildElement("sitio").isNull())
        catalogo.removeChild(catalogo.firstChildElement("sitio"));
    catalogo.appendChild(doc.createElement("sitio"));
}

class BareSite : public Finder, public ::testing::WithParamInterface<bool> {};

TEST_P(BareSite, BuildsWithoutACrash) {
    entro(GetParam(), defaultStageSize, desnudo);
    ASSERT_EQ(df().losLugares.size(), 1u);
    const QString etiqueta = textoDe(*df().losLugares[0], "distancia");
    EXPECT_TRUE(etiqueta.endsWith(" KM")) << etiqueta.toStdString();
    EXPECT_FALSE(etiqueta.contains("nan", Qt::CaseInsensitive));
    EXPECT_TRUE(std::isfinite(Main::altoDF));
    cierroExplicacion();
    if (GetParam()) {
        ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
        ASSERT_TRUE(tap(enPanel("buscar")));
        // No codes: no family matches it once a selection is applied.
        EXPECT_TRUE(enLista().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Finder, BareSite, ::testing::Values(true, false),
                         [](const auto &caso) { return caso.param ? "online" : "offline"; });

} // namespace
