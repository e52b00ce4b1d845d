/*
 * Runs the finder section inside the app and checks its row of sites, the slider under the row,
 * the filters, the explanation and the fixed map shown offline. A test enters with entro, online
 * or offline and with an optional edit of the document, and closes the explanation before it uses
 * the controls. Entries are then read by their place in the row on show, or through
 * losLugaresObjetos, which holds the sites from nearest to farthest. Distances are fixed when the
 * section is built, so a position has to be set before that. The row builds entries near its
 * scroll window and releases distant ones, and the last tests compare this with a row built whole
 * and with 1000 sites.
 */
#include "scenario/tst_dinofinder.h"

#include "includes/RegistroSitio.h"
#include "includes/funciones.h"
#include "platform/device/PositionSource.h"
#include "platform/store/Paths.h"
#include "platform/ui/TouchScroller.h"
#include "support/CatalogoGrande.h"
#include "support/ContentDocuments.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <cmath>

namespace {

const QString barra = seccionDF + "listadoDF/barraDF/btnBarra";

// The centre in stage coordinates, the ones press, move and drag work in. The object has to hang
// on the stage.
QPointF centro(const DisplayObject &o) {
    return o.bounds(o.stage()).center();
}

TEST_F(Finder, ListInDistanceOrderWithRankColours) {
    entro();
    ASSERT_EQ(numLugares(), 37u);
    struct Caso {
        size_t puesto;
        const char *nombre;
        const char *etiqueta;
        quint32 color;
    };
    // Distances are taken from the position held when no fix has arrived. The cases sit on both
    // sides of the colour change, rank 2 at 433 KM and rank 3 at 452 KM, and end with the last of
    // the 37. A change to the shipped sites or to that first position changes these values.
    const Caso casos[] = {
        {0, "Huellas de Fumanya", "292 KM", Main::colorNaranja},
        {1, "Dinópolis", "366 KM", Main::colorNaranja},
        {2, "Yacimiento de Las Hoyas", "433 KM", Main::colorNaranja},
        {3, "Museo de Paleontología de Castilla-La Mancha (MUPA)", "452 KM", Main::colorAzulC},
        {36, "Museo Australiano", "17133 KM", Main::colorAzulC},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(df().losLugaresObjetos[c.puesto].nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(textoDe(*lugar(c.puesto), "distancia"), c.etiqueta);
        EXPECT_EQ(colorDe(*lugar(c.puesto), "distancia"), c.color) << c.puesto;
        EXPECT_EQ(colorDe(*lugar(c.puesto), "pais"), c.color) << c.puesto;
    }
    // Each entry stands by its own width times its rank, half a margin apart.
    for (size_t r = 0; r < numLugares(); ++r)
        EXPECT_NEAR(lugar(r)->x(), double(r) * (lugar(r)->width() + Main::margen / 2), 1e-6) << r;
    EXPECT_EQ(Main::_pantalla, "inicioDF");
    EXPECT_FALSE(Main::isDFSin);
}

TEST_F(Finder, AFixBeforeTheBuildDecidesTheDistancesAndALaterOneChangesNone) {
    ASSERT_TRUE(startToIntro([] { Main::geo = nmeaSource(); }));
    // 39.7647 is the latitude held before a fix. Waiting for another value makes sure the fix is
    // in before construyo computes the distances.
    ASSERT_TRUE(pumpUntil([] { return Main::myGeo.latitud != 39.7647; }));
    // The start and the build are called apart, instead of through entro, to leave room for the
    // wait between them.
    construyo(true);
    EXPECT_EQ(df().losLugaresObjetos[0].nombre, "Icnitas de Enciso");
    EXPECT_EQ(textoDe(*lugar(0), "distancia"), "127 KM");

    // A position on the other side of the world would reorder the row if applying the filters
    // measured again. The first entry has to keep its 127 KM, because the distances stored at the
    // build are used.
    Main::myGeo = {-33.9, 151.2};
    cierroExplicacion();
    ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
    ASSERT_TRUE(tap(enPanel("buscar")));
    EXPECT_EQ(textoDe(*lugar(0), "distancia"), "127 KM");
    // enLista gives the numbers of the sites, not their ranks: 32 is the site at rank 0.
    EXPECT_EQ(enLista().front(), 32);
}

TEST_F(Finder, ShortRowHasAnInvisibleKnobAndAnInertSlider) {
    // Three sites fit in the window, so no scroller is made. The knob still exists, with alpha 0,
    // and can still be pressed.
    entro(true, defaultStageSize, sitios([](int i) { return i < 3; }));
    cierroExplicacion();
    EXPECT_FALSE(df().isScroll);
    EXPECT_EQ(df().btnBarra->alpha(), 0);
    EXPECT_FALSE(find(seccionDF + "listadoDF/elscroll"));
    // Kept to show that dragging the hidden knob by 300 moves neither the knob nor the row.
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
    // The finger goes 50 beyond the track, so the knob has to stop with its right edge at the
    // track's end instead of following it.
    glide(desde, QPointF(pista.right() + 50, desde.y()));
    release(QPointF(pista.right() + 50, desde.y()));
    advance(100);
    EXPECT_NEAR(df().btnBarra->bounds(stage().get()).right(), pista.right(), 1);
    EXPECT_NEAR(scroll->position(), scroll->maxPosition(), 1);
    // The last entry stops two margins short of the window's right edge.
    const double bordeVentana = Main::posX + Main::anchoSeccion - Main::margen;
    EXPECT_NEAR(lugar(numLugares() - 1)->bounds(stage().get()).right(), bordeVentana - 2 * Main::margen, 1);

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
    // The knob must have moved first, or its standing still after the cancel would prove nothing.
    ASSERT_GT(x, 0);
    // A cancelled pointer brings no release, so the drag has to end here by itself. Otherwise the
    // two moves that follow would still pull the knob.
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
    const QPointF en = centro(*lugar(2));
    drag(en, en - QPointF(300, 0));
    // Leaves time for the throw to run out, so that the row's position and the knob are compared
    // at rest.
    advance(1200);
    ASSERT_GT(scroll->position(), 0);
    // The knob's free travel stands to the row's excess over the window as its x stands to the
    // scroll position. With a window of 900, a knob of 100 and a row of 2500, position 400 puts
    // the knob at 400 * 800 / 1600 = 200.
    const double recorrido = Main::anchoSeccion - 2 * Main::margen - df().btnBarra->width();
    const double exceso = Main::_listadoSitios->width() - (Main::anchoSeccion - 2 * Main::margen);
    EXPECT_NEAR(df().btnBarra->x(), scroll->position() * recorrido / exceso, 0.5);
}

// The device's position needs no connection: offline, every entry read "0 KM" in document order,
// which told a child that every site was where they stood.
TEST_F(Finder, OfflineFormListsNearestFirstWithTheirDistancesOverTheFixedMap) {
    entro(false);
    EXPECT_TRUE(Main::isDFSin);
    EXPECT_FALSE(df().map);
    // The expected order is computed with the app's own functions from the same document and
    // position, so this test compares the row with them and does not depend on fixed names or
    // distances.
    auto cerca = marcasSitios::creoMarcadores(funcionesIdioma::documentoActual(), Main::myGeo);
    marcasSitios::ordenoMarcas(cerca);
    std::vector<int> orden;
    for (const RegistroSitio &r : cerca)
        orden.push_back(r.numero);
    ASSERT_EQ(orden.size(), 37u);
    EXPECT_EQ(enLista(), orden);
    for (size_t i = 0; i < numLugares(); ++i) {
        EXPECT_EQ(textoDe(*lugar(i), "distancia"), marcasSitios::textoDistancia(cerca[i].distancia));
        EXPECT_NE(textoDe(*lugar(i), "distancia"), "0 KM");
        EXPECT_EQ(colorDe(*lugar(i), "pais"), i < 3 ? Main::colorNaranja : Main::colorAzulC);
    }
    // No selector: the top menu is not in the section.
    EXPECT_FALSE(find(seccionDF + "menuDF"));
    ASSERT_TRUE(df().mapS);
    EXPECT_EQ(df().mapS->parent(), Main::_elmapa.get());
    // The clip holds the drawing to the map's area, as wide as the section and altoDF high, so a
    // larger picture cannot cover the list.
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
    // Closing the explanation changes the screen's key, and the help hints are chosen by that key.
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");

    // Leaving for another section and coming back shows that a closed explanation stays closed on
    // the next entry.
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(1200);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(1200);
    EXPECT_TRUE(Main::_dinof->visible());
    EXPECT_FALSE(Main::_expDF->visible());
    // The help overlay offers the finder's hints again, not the bare left bar of "defecto".
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");
    // checkInfo sets which hints show according to the current key, so it is called after the
    // return to the finder.
    Main::_funciones->checkInfo();
    EXPECT_TRUE(Main::_elementosInformacion->getChildByName("expMapa")->visible());
    EXPECT_TRUE(Main::_elementosInformacion->getChildByName("btnInfoSelectorDF")->visible());
}

// The counterpart of the test above: the explanation is left open before the section changes, so
// it has to show on the return, with the key that goes with it.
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
    // The attribute is written on all the sites, not just the one at position 21, so sponsors
    // already named in the document do not count.
    entro(true, defaultStageSize, [](QDomDocument &doc) {
        QDomElement df = doc.documentElement().firstChildElement("dinofinder");
        int i = 0;
        for (QDomElement s = df.firstChildElement("sitio"); !s.isNull();
             s = s.nextSiblingElement("sitio"), ++i)
            s.firstChildElement("nombre").setAttribute("patrocinador", i == 21 ? "Si" : "No");
    });
    for (size_t r = 0; r < numLugares(); ++r) {
        const auto estrella = lugar(r)->getChildByName("estrella");
        // numero is the site's position in the document, while r is its rank by distance. The star
        // has to follow the site wherever the order puts it.
        EXPECT_EQ(bool(estrella), df().losLugaresObjetos[r].numero == 21) << r;
        if (!estrella) continue;
        const auto foto = lugar(r)->getChildByName("imglista");
        // A fifth of a margin in from the picture's corner: with margen 20, 4 to the right and 4
        // down.
        EXPECT_NEAR(estrella->x(), Main::margen / 5, 1e-6);
        EXPECT_NEAR(estrella->y(), foto->y() + Main::margen / 5, 1e-6);
        // Over the picture, and a tap there still reaches the picture.
        EXPECT_GT(lugar(r)->getChildIndex(estrella.get()), lugar(r)->getChildIndex(foto.get()));
        EXPECT_FALSE(std::static_pointer_cast<Container>(estrella)->mouseEnabled());
    }
}

// A selection shows the passing entries in rank order, each at its rank times its width, the
// nearest three of them marked, whether they were built before the apply or only when the row
// scrolls to them.
TEST_F(Finder, ASelectionShowsItsEntriesInRankOrderWithTheNearestThreeMarked) {
    entro();
    // One button of the group is marked and the others are cleared, so nothing chosen earlier
    // widens the selection.
    for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(2))
        b->marco(b->codigo == "7"); // museums only
    df().aplicarFiltro();
    advance(1100);
    const std::vector<int> lista = enLista();
    ASSERT_FALSE(lista.empty());
    // Without this a filter that let all the sites through would also pass the comparison below.
    EXPECT_LT(lista.size(), 37u);
    // The five lists go in the order of the groups that pasa compares. The expected list is
    // gathered from losLugaresObjetos, already sorted by distance, so it needs no sorting of its
    // own.
    const filtroSitios::Seleccion seleccion{df().filtrosContinente, df().filtrosTipo, df().filtrosCar,
                                            df().filtrosCar2, df().filtrosCar3};
    std::vector<int> pasan;
    for (const RegistroSitio &r : df().losLugaresObjetos)
        if (filtroSitios::pasa(r.filtros, seleccion)) pasan.push_back(r.numero);
    EXPECT_EQ(lista, pasan) << "in rank order";
    for (size_t k = 0; k < numLugares(); ++k) {
        const auto entrada = lugar(k);
        ASSERT_TRUE(entrada) << k;
        // k counts the passing entries, so the row closes up with no holes. With entries 200 wide
        // and margen 20, the third one shown stands at 2 * 210 = 420, whatever its rank among all
        // the sites.
        EXPECT_NEAR(entrada->x(), double(k) * (entrada->width() + Main::margen / 2), 1e-6) << k;
        EXPECT_EQ(colorDe(*entrada, "pais"), marcasSitios::colorSegunPuesto(int(k))) << k;
    }
    EXPECT_EQ(df().marcasActivasPorFiltro.size(), lista.size());
}

TEST_F(Finder, AnEmptyCatalogueBuildsAnEmptyList) {
    entro(true, defaultStageSize, sitios([](int) { return false; }));
    EXPECT_EQ(numLugares(), 0u);
    EXPECT_EQ(Main::_listadoSitios->numChildren(), 0);
    // With no entry to take a size from, the height of the map must still be a finite number above
    // zero, and the list must still begin on the stage.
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
        // One number above the groups 1 to 5, one below them and one that is no number at all.
        // Each gives its own log line, hence the 3.
        for (const char *grupo : {"7", "0", "uno"}) {
            QDomElement e = doc.createElement("continente");
            e.setAttribute("n", grupo);
            e.setAttribute("f", "99");
            e.appendChild(doc.createTextNode("Atlántida"));
            familia.appendChild(e);
        }
    });
    EXPECT_EQ(logLines().filter("Filtro sin grupo valido").size(), 3);
    // The seven continents of the document remain, so the bad entries neither joined this list nor
    // pushed out a good one.
    EXPECT_EQ(df().losFiltrosCon.size(), 7u);
    for (int grupo = 1; grupo <= 5; ++grupo)
        for (const Ptr<BotonFiltro> &b : df().listaDeGrupo(grupo))
            EXPECT_NE(b->codigo, "99");
}

TEST_F(Finder, ALanguageSwitchRefillsTheTextsAndKeepsOrderAndDistances) {
    entro();
    QFile ingles(Paths::installDir() + "/xml/configuracion_en.xml");
    ASSERT_TRUE(ingles.open(QIODevice::ReadOnly));
    // The index is set before the switch, as 1 is the language that goes with the document just
    // read.
    Main::idioma = 1;
    ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(ingles.readAll())));
    const auto titulo = std::static_pointer_cast<Container>(find(enPanel("caracteristicas/titulo")));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(std::static_pointer_cast<TextField>(titulo->getChildByName("texto"))->plainText(),
              "What you can see");
    EXPECT_EQ(textoDe(*lugar(0), "pais"), "Spain");
    // The same rank, number and distance as in a Spanish start: the switch changes the words and
    // leaves the stored order alone.
    EXPECT_EQ(textoDe(*lugar(0), "distancia"), "292 KM");
    EXPECT_EQ(df().losLugaresObjetos[0].numero, 31);
}

// One `sitio` without pictures, coordinates or codes.
void desnudo(QDomDocument &doc) {
    QDomElement catalogo = doc.documentElement().firstChildElement("dinofinder");
    // The first site is looked up afresh on each turn, since removing a node would break a walk
    // from sibling to sibling. The texts and filters of the section stay in place.
    while (!catalogo.firstChildElement("sitio").isNull())
        catalogo.removeChild(catalogo.firstChildElement("sitio"));
    catalogo.appendChild(doc.createElement("sitio"));
}

// The parameter is the connection: true enters online, false offline.
class BareSite : public Finder, public ::testing::WithParamInterface<bool> {};

TEST_P(BareSite, BuildsWithoutACrash) {
    entro(GetParam(), defaultStageSize, desnudo);
    ASSERT_EQ(numLugares(), 1u);
    const QString etiqueta = textoDe(*lugar(0), "distancia");
    // Missing coordinates still have to give a number, because a distance that is not one would
    // reach the label and spoil the sorting.
    EXPECT_TRUE(etiqueta.endsWith(" KM")) << etiqueta.toStdString();
    EXPECT_FALSE(etiqueta.contains("nan", Qt::CaseInsensitive));
    EXPECT_TRUE(std::isfinite(Main::altoDF));
    cierroExplicacion();
    // The selector exists online alone, so the offline run ends before this step.
    if (GetParam()) {
        ASSERT_TRUE(tap(seccionDF + "menuDF/btnSelector"));
        ASSERT_TRUE(tap(enPanel("buscar")));
        // No codes: no family matches it once a selection is applied.
        EXPECT_TRUE(enLista().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Finder, BareSite, ::testing::Values(true, false),
                         [](const auto &caso) { return caso.param ? "online" : "offline"; });

// A publisher's catalogue of 1000 sites (the shipped document's sites multiplied), entered online.
class FinderGrande : public Finder {
protected:
    void entroGrande() {
        ASSERT_TRUE(startToIntro());
        QFile maestro(assetFile("xml/configuracion_es.xml"));
        ASSERT_TRUE(maestro.open(QIODevice::ReadOnly));
        // The document is replaced after the start has read its own and before construyo reads it,
        // the one moment at which the whole section is built from the large catalogue.
        Main::XmlExterno = Xml::parse(catalogoGrande::documento(maestro.readAll(), "2030/1/1 10:00 AM"));
        construyo(true);
        ASSERT_EQ(df().losLugaresObjetos.size(), size_t(catalogoGrande::sitios));
        cierroExplicacion();
    }
};

// Every entry's place and the row's scroll range are those of the row built whole, entry by entry
// as the row builds one; the entries built stand at their places, in order.
void esComoFilaCompleta(dinofinder &df) {
    const FilasCercanas &lugares = df.lugares();
    double derecha = 0;
    for (size_t k = 0; k < lugares.orden().size(); ++k) {
        const Ptr<Sprite> entrada = df.creoLugar(lugares.orden()[k], int(k));
        const double x = double(k) * (entrada->width() + Main::margen / 2);
        ASSERT_DOUBLE_EQ(lugares.lugar(int(k)), x) << "entry " << k;
        // The largest right edge is kept rather than the last one, as an entry's bounds may reach
        // past its width.
        derecha = std::max(derecha, x + entrada->localBounds().right());
        // creoLugar registers the texts of the entry it makes. These entries are thrown away, so
        // their texts have to leave the registry with them.
        funcionesFabrica::olvidoTextos(*entrada);
    }
    EXPECT_DOUBLE_EQ(lugares.largo(), derecha);
    const auto scroll = std::static_pointer_cast<TouchScroller>(Main::_listadoSitios->parent()->self());
    ASSERT_TRUE(df.isScroll);
    // The scroller adds two margins after the row. A row of 2500 with margen 20 and a window of
    // 900 scrolls as far as 2540 - 900 = 1640.
    EXPECT_DOUBLE_EQ(scroll->maxPosition(), derecha + 2 * Main::margen - scroll->windowWidth());
    const auto &hijos = Main::_listadoSitios->children();
    ASSERT_EQ(hijos.size(), lugares.construidas().size());
    // Walks the ranks of the built entries in step with the row's children, so a child out of rank
    // order fails.
    auto puesto = lugares.construidas().begin();
    for (size_t i = 0; i < hijos.size(); ++i, ++puesto) {
        // Entries are looked up by site, not by rank: orden turns the rank into the site that fila
        // expects.
        EXPECT_EQ(hijos[i], lugares.fila(lugares.orden()[size_t(*puesto)])) << "in order";
        EXPECT_DOUBLE_EQ(hijos[i]->x(), lugares.lugar(*puesto));
    }
}

TEST_F(Finder, TheShippedRowIsPlacedAsARowBuiltWhole) {
    entro();
    esComoFilaCompleta(df());
}

// With 1000 sites the row stays partly unbuilt, so its places and length have to come out right
// without an entry standing at each of them.
TEST_F(FinderGrande, ALongRowIsPlacedAsARowBuiltWhole) {
    entroGrande();
    esComoFilaCompleta(df());
}

// The knob dragged from one end of the bar to the other and back: every entry in the window is
// built, the entries held stay few, and a tap on an entry built on the way focuses its site.
TEST_F(FinderGrande, DraggingTheKnobEndToEndKeepsFewEntriesBuilt) {
    entroGrande();
    const auto scroll = findAs<TouchScroller>(seccionDF + "listadoDF/elscroll");
    ASSERT_TRUE(scroll);
    const FilasCercanas &lugares = df().lugares();
    const double ventana = scroll->windowWidth(), paso = lugares.lugar(1) - lugares.lugar(0);
    // Built: the entries within half a window of it; kept: those within a window.
    const size_t cota = size_t(3 * ventana / paso) + 3;
    // Taken before the drag, as the level the registry of texts has to stay close to.
    const size_t registrados = Main::_arrayTextField.size();
    const QRectF pista = find(seccionDF + "listadoDF/barraDF/barra")->bounds(stage().get());
    const QPointF desde = centro(*df().btnBarra);
    size_t mas = 0;
    // Runs after each frame of the drag, so an entry that is late to appear or too many entries
    // held on the way are noticed, not just the state at the end.
    const auto miro = [&] {
        mas = std::max(mas, lugares.construidas().size());
        ASSERT_LE(lugares.construidas().size(), cota) << "at " << scroll->position();
        // An entry counts as in view when it starts before the window's right edge and ends after
        // its left one, so one that shows partly has to be built as well.
        for (size_t k = 0; k < lugares.orden().size(); ++k)
            if (lugares.lugar(int(k)) < scroll->position() + ventana &&
                lugares.lugar(int(k)) + lugares.extension(int(k)) > scroll->position()) {
                ASSERT_TRUE(lugares.fila(lugares.orden()[k])) << "entry " << k << " in view";
            }
    };
    press(desde);
    const double hasta = pista.right() + 50;
    // Steps of 10 with a frame after each let the row build and release as it goes. The way back
    // uses steps of 40, so the row jumps further from one frame to the next.
    for (double x = desde.x(); x <= hasta; x += 10) {
        move(QPointF(x, desde.y()));
        frame();
        miro();
    }
    EXPECT_NEAR(scroll->position(), scroll->maxPosition(), 1);
    EXPECT_TRUE(lugares.fila(lugares.orden().back())) << "the last entry at the end";
    // The first entry has to be gone by now: this shows that distant entries are released, not
    // merely that new ones are built.
    EXPECT_FALSE(lugares.fila(lugares.orden().front()));
    for (double x = hasta; x >= pista.left() - 50; x -= 40) {
        move(QPointF(x, desde.y()));
        frame();
        miro();
    }
    release(QPointF(pista.left() - 50, desde.y()));
    advance(100);
    EXPECT_NEAR(scroll->position(), 0, 1);
    // Guards the limit above from passing with a row that built almost nothing.
    EXPECT_GE(mas, 3u);
    // Leaves room for two texts per entry up to the limit. Were the texts of released entries
    // kept, the list would grow with the distance dragged.
    EXPECT_LE(Main::_arrayTextField.size(), registrados + 2 * cota) << "released entries leave the registry";
    // Ranks 2 and 3 lie on either side of the colour change, so after the trip an entry has to
    // take its colour from its rank again.
    EXPECT_EQ(colorDe(*lugar(2), "pais"), Main::colorNaranja) << "the nearest three marked again";
    EXPECT_EQ(colorDe(*lugar(3), "pais"), Main::colorAzulC);
}

} // namespace
