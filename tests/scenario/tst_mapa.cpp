#include "scenario/tst_dinofinder.h"

#include "includes/funciones_idioma.h"
#include "includes/mapasMM.h"
#include "platform/store/Paths.h"
#include "platform/web/RecordingWebEngine.h"
#include "support/FixtureTiles.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <map>

namespace {

const QString vista = seccionDF + "elmapa/mapa/vista/markers/";

// The finder online with a loopback server of fixture tiles.
class Mapa : public Finder {
protected:
    void entroConMapa(QSize tam = defaultStageSize, const Edicion &edito = {}) {
        fixturetiles::serve(tiles_);
        entro(true, tam, edito, [this] { Main::tileURL = tiles_.baseUrl().toString(); });
        ASSERT_TRUE(df().map);
        ASSERT_TRUE(mapa().map);
        cierroExplicacion();
    }
    mapasMM &mapa() const { return *df().map; }
    MapView &vistaMapa() const { return *mapa().map; }
    const Ptr<Sprite> &marcaSitio(int puesto) const {
        return mapa()._marcasMapaAmpliadoClipsOriginal[size_t(puesto)];
    }
    int puestoDeSitio(int indice) const {
        for (size_t r = 0; r < mapa()._marcas.size(); ++r)
            if (mapa()._marcas[r].numero == indice) return int(r);
        return -1;
    }
    GeoPosition lugarDe(int puesto) const {
        const GeoPosicion p = mapa()._marcas[size_t(puesto)].coordenadas;
        return {p.latitud, p.longitud};
    }
    // Centres on the site at `nivel` and taps its icon.
    QPointF icono(int puesto) const {
        return marcaSitio(puesto)->getChildByName("icono")->bounds(stage().get()).center();
    }
    void tocoMarca(int puesto) { tapAt(icono(puesto)); }
    bool burbujaAbierta(int puesto) const {
        const Ptr<Sprite> burbuja = mapasMM::sobremarca(marcaSitio(puesto));
        return burbuja && burbuja->visible();
    }
    // The bubble of a rank, opened as a tap on its marker opens it (it is built at its first opening).
    Ptr<Sprite> burbujaAbiertaDe(int puesto) {
        mapa().despliegoLeyenda(puesto);
        return mapasMM::sobremarca(marcaSitio(puesto));
    }
    std::map<QString, QString> cuentas() const {
        std::map<QString, QString> c;
        for (size_t g = 0; g < mapa()._marcasMapaGralClips.size(); ++g)
            c[mapa()._marcasMapaGralCuenta[g].pais] = textoDe(*mapa()._marcasMapaGralClips[g], "cuenta");
        return c;
    }
    void aplico(const std::function<bool(const BotonFiltro &)> &activo) {
        for (int grupo = 1; grupo <= 5; ++grupo)
            for (const auto &b : df().listaDeGrupo(grupo))
                if (b->codigo != "0") b->marco(activo(*b));
        df().aplicarFiltro();
    }
    int visibles(const std::vector<Ptr<Sprite>> &marcas) const {
        return int(std::count_if(marcas.begin(), marcas.end(), [](const auto &m) { return m->visible(); }));
    }

    TestHttpServer tiles_;
};

TEST_F(Mapa, LevelThreeShowsCountriesWithTheirCountsAndLevelFiveTheSites) {
    entroConMapa();
    EXPECT_EQ(vistaMapa().zoomLevel(), 3);
    EXPECT_EQ(visibles(mapa()._marcasMapaAmpliadoClipsOriginal), 0);
    EXPECT_EQ(visibles(mapa()._marcasMapaGralClips), int(mapa()._marcasMapaGralClips.size()));
    const auto c = cuentas();
    EXPECT_EQ(c.at("España"), "9");
    EXPECT_EQ(c.at("Estados Unidos"), "8");
    EXPECT_EQ(c.at("Mongolia"), "1");
    // The nearest site's country comes first, in orange; every other one light blue.
    EXPECT_EQ(mapa()._marcasMapaGralCuenta.front().pais, "España");
    EXPECT_EQ(colorDe(*mapa()._marcasMapaGralClips[0], "cuenta"), Main::colorNaranja);
    EXPECT_EQ(colorDe(*mapa()._marcasMapaGralClips[1], "cuenta"), Main::colorAzulC);
    // The country marker stands on its nearest site.
    EXPECT_EQ(mapa()._marcasMapaGral.front().numero, mapa()._marcas.front().numero);
    EXPECT_TRUE(mapa().myPos->visible());

    vistaMapa().centreOn(vistaMapa().centre(), 4);
    EXPECT_EQ(visibles(mapa()._marcasMapaAmpliadoClipsOriginal), 0);
    vistaMapa().centreOn(vistaMapa().centre(), 5);
    EXPECT_EQ(visibles(mapa()._marcasMapaAmpliadoClipsOriginal), 37);
    EXPECT_EQ(visibles(mapa()._marcasMapaGralClips), 0);
    EXPECT_TRUE(mapa().myPos->visible());
    // The first view asked for level-3 tiles only.
    for (const QString &path : tiles_.requestLog().mid(0, 6))
        EXPECT_TRUE(path.startsWith("toner/3/")) << path.toStdString();
}

// No marker hides another's count: the position pin lies under the markers, and country
// markers that would overlap at the low zooms are drawn apart.
TEST_F(Mapa, CountryMarkersAndThePositionPinNeverHideACount) {
    entroConMapa();
    for (const int nivel : {3, 4}) {
        SCOPED_TRACE(nivel);
        vistaMapa().centreOn(vistaMapa().centre(), nivel);
        frame();
        const auto &capa = vistaMapa().markerLayer();
        EXPECT_EQ(capa->getChildIndex(mapa().myPos.get()), 0) << "the pin under every marker";
        const auto &paises = mapa()._marcasMapaGralClips;
        for (size_t i = 0; i < paises.size(); ++i)
            for (size_t j = i + 1; j < paises.size(); ++j) {
                const QRectF a = paises[i]->getChildByName("icono")->bounds(stage().get());
                const QRectF b = paises[j]->getChildByName("icono")->bounds(stage().get());
                EXPECT_FALSE(a.adjusted(1, 1, -1, -1).intersects(b.adjusted(1, 1, -1, -1)))
                    << mapa()._marcasMapaGralCuenta[i].pais.toStdString() << " over "
                    << mapa()._marcasMapaGralCuenta[j].pais.toStdString();
            }
    }
    // The sites' own markers are not moved.
    vistaMapa().centreOn(vistaMapa().centre(), 5);
    frame();
    ASSERT_TRUE(marcaSitio(0)->visible());
}

TEST_F(Mapa, ASelectionRebuildsTheCountsFromThePassingSitesAndCentresOnTheMapsPosition) {
    entroConMapa();
    const GeoPosicion copia = mapa().myGeo;
    Main::myGeo = {-33.9, 151.2}; // a fix after the build moves nothing of the map
    // Museums only.
    aplico([](const BotonFiltro &b) { return b.grupo != 2 || b.codigo == "7"; });
    EXPECT_EQ(vistaMapa().zoomLevel(), 5);
    EXPECT_NEAR(vistaMapa().centre().latitude, copia.latitud, 1e-6);
    EXPECT_NEAR(vistaMapa().centre().longitude, copia.longitud, 1e-6);
    EXPECT_EQ(mapa()._marcasMapaAmpliadoClips.size(), 17u);
    EXPECT_EQ(visibles(mapa()._marcasMapaAmpliadoClipsOriginal), 17);
    EXPECT_EQ(cuentas().at("España"), "5");
    EXPECT_FALSE(cuentas().count("Mongolia"));

    // Europe only, every type.
    aplico([](const BotonFiltro &b) { return b.grupo != 1 || b.codigo == "1"; });
    const auto c = cuentas();
    EXPECT_EQ(c.size(), 6u);
    EXPECT_EQ(c.at("España"), "9");
    EXPECT_EQ(c.at("Reino Unido"), "2");
    vistaMapa().centreOn(vistaMapa().centre(), 3);
    EXPECT_EQ(visibles(mapa()._marcasMapaGralClips), 6);
    EXPECT_EQ(visibles(mapa()._marcasMapaAmpliadoClipsOriginal), 0);
}

TEST_F(Mapa, MarkerTapsZoomBelowLevelEightAndToggleOneBubbleAtATime) {
    entroConMapa();
    struct Caso {
        int desde, hasta;
    };
    for (const Caso c : {Caso{5, 7}, Caso{6, 8}, Caso{8, 8}}) {
        vistaMapa().centreOn(lugarDe(0), c.desde);
        advance(400);
        mapa().actuoEnMarcas(mapa()._marcasMapaAmpliadoClips, true, 2, false, 0);
        tocoMarca(0);
        EXPECT_TRUE(burbujaAbierta(0)) << c.desde;
        advance(1100);
        EXPECT_EQ(vistaMapa().zoomLevel(), c.hasta) << c.desde;
        const QPointF donde = vistaMapa().viewPoint(lugarDe(0));
        EXPECT_NEAR(donde.x(), vistaMapa().viewWidth() / 2, 1) << c.desde;
    }
    // At level 8 a second tap only closes the bubble.
    advance(400);
    tocoMarca(0);
    EXPECT_FALSE(burbujaAbierta(0));
    EXPECT_EQ(vistaMapa().zoomLevel(), 8);

    // A second bubble closes the first; the position bubble stays open.
    const int otro = 1;
    vistaMapa().centreOn(lugarDe(otro), 9);
    advance(400);
    tocoMarca(0 == otro ? 1 : otro);
    vistaMapa().centreOn(lugarDe(0), 9);
    advance(400);
    tocoMarca(0);
    EXPECT_TRUE(burbujaAbierta(0));
    EXPECT_FALSE(burbujaAbierta(otro));
    EXPECT_TRUE(mapasMM::sobremarca(mapa().myPos)->visible());
    // The tapped marker is in front.
    EXPECT_EQ(vistaMapa().markerLayer()->getChildIndex(marcaSitio(0).get()),
              vistaMapa().markerLayer()->numChildren() - 1);

    // Limits of the view as the map uses it.
    vistaMapa().centreOn(lugarDe(0), 20);
    EXPECT_EQ(vistaMapa().zoomLevel(), mapasMM::MAX_ZOOM);
    vistaMapa().centreOn(lugarDe(0), 3);
    vistaMapa().zoomOut();
    advance(400);
    EXPECT_EQ(vistaMapa().zoomLevel(), mapasMM::MIN_ZOOM);
}

TEST_F(Mapa, ACountryMarkerCentresItsNearestSiteAtLevelFive) {
    entroConMapa();
    // Australia's marker stands clear of every other at level 3.
    size_t g = 0;
    while (mapa()._marcasMapaGralCuenta[g].pais != "Australia")
        ++g;
    const auto &marca = mapa()._marcasMapaGralClips[g];
    const int sitio = mapa()._marcasMapaGral[g].numero;
    vistaMapa().centreOn({-20, 120}, 3); // Australia in view, off the centre
    tapAt(marca->getChildByName("icono")->bounds(stage().get()).center());
    EXPECT_EQ(vistaMapa().zoomLevel(), 5);
    const int puesto = puestoDeSitio(sitio);
    EXPECT_NEAR(vistaMapa().viewPoint(lugarDe(puesto)).x(), vistaMapa().viewWidth() / 2, 1);
    EXPECT_TRUE(marcaSitio(puesto)->visible());
    EXPECT_FALSE(marca->visible());
}

TEST_F(Mapa, BubblesCarryTheButtonsOfTheirKind) {
    entroConMapa();
    struct Caso {
        int sitio;
        bool ver, web;
    };
    const Caso casos[] = {
        {2, true, true},    // a museum with its web address
        {17, true, false},  // a fossil site
        {30, true, false},  // a curiosity, even with an address
        {16, false, false}, // a plain listing
    };
    for (const Caso &c : casos) {
        EXPECT_FALSE(mapasMM::sobremarca(marcaSitio(puestoDeSitio(c.sitio)))) << "built when first opened";
        const Ptr<Sprite> burbuja = burbujaAbiertaDe(puestoDeSitio(c.sitio));
        ASSERT_TRUE(burbuja);
        EXPECT_EQ(bool(burbuja->getChildByName("cajaVer")), c.ver) << c.sitio;
        EXPECT_EQ(bool(burbuja->getChildByName("cajaWeb")), c.web) << c.sitio;
        const auto nombre = std::static_pointer_cast<Container>(burbuja->getChildByName("cajaNombre"));
        EXPECT_EQ(textoDe(*std::static_pointer_cast<Container>(nombre->getChildAt(0)), "nombre"),
                  df().losLugaresObjetos[size_t(puestoDeSitio(c.sitio))].nombre);
    }
    // The web button opens the museum's page.
    const int museo = puestoDeSitio(2);
    vistaMapa().centreOn(lugarDe(museo), 9);
    advance(400);
    tocoMarca(museo);
    ASSERT_TRUE(tap(vista + QStringLiteral("marca_%1/sobremarca/cajaWeb/btnWeb").arg(museo)));
    frame();
    ASSERT_TRUE(web().last());
    EXPECT_EQ(web().last()->loads, QStringList{"https://www.fieldmuseum.org"});
}

// A bubble is built when first opened: opened after a language switch, it speaks the language on
// show, and it follows the next switch like every text of the screen.
TEST_F(Mapa, ABubbleFirstOpenedAfterALanguageSwitchSpeaksThatLanguage) {
    entroConMapa();
    const int museo = puestoDeSitio(2);
    const auto nombre = [&] {
        const auto caja = std::static_pointer_cast<Container>(
            mapasMM::sobremarca(marcaSitio(museo))->getChildByName("cajaNombre"));
        return textoDe(*std::static_pointer_cast<Container>(caja->getChildAt(0)), "nombre");
    };
    const auto idioma = [](int numero, const char *codigo) {
        QFile documento(Paths::installDir() + QStringLiteral("/xml/configuracion_%1.xml").arg(codigo));
        ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
        Main::idioma = numero;
        ASSERT_TRUE(funcionesIdioma::cambioIdioma(QString::fromUtf8(documento.readAll())));
    };
    idioma(1, "en");
    ASSERT_TRUE(burbujaAbiertaDe(museo));
    EXPECT_EQ(nombre(), "Field Museum");
    idioma(0, "es");
    EXPECT_EQ(nombre(), "Museo Field de Historia Natural");
    EXPECT_TRUE(burbujaAbierta(museo));
}

TEST_F(Mapa, OnlyAWebAddressMakesAWebButton) {
    entroConMapa(defaultStageSize, [](QDomDocument &doc) {
        QDomElement s = doc.documentElement().firstChildElement("dinofinder").firstChildElement("sitio");
        QDomElement www = s.firstChildElement("contenido").firstChildElement("www");
        www.firstChild().setNodeValue("javascript:alert(1)");
    });
    EXPECT_FALSE(burbujaAbiertaDe(puestoDeSitio(0))->getChildByName("cajaWeb"));
    EXPECT_TRUE(burbujaAbiertaDe(puestoDeSitio(1))->getChildByName("cajaWeb"));
}

TEST_F(Mapa, APanThatStartsOnAMarkerOpensNoBubble) {
    entroConMapa();
    vistaMapa().centreOn(lugarDe(0), 9);
    advance(400);
    const QPointF desde = icono(0);
    drag(desde, desde + QPointF(-120, 30));
    advance(50);
    EXPECT_FALSE(burbujaAbierta(0));
    EXPECT_FALSE(Main::_isMouseMoved) << "lowered once the pan is over";
    tocoMarca(0);
    EXPECT_TRUE(burbujaAbierta(0));
}

TEST_F(Mapa, DoubleTapsOnMarkers) {
    entroConMapa();
    // A museum at level 9: the first tap opens the bubble, the second opens the detail view and
    // its click does not close the bubble again.
    const int museo = puestoDeSitio(2);
    vistaMapa().centreOn(lugarDe(museo), 9);
    advance(400);
    tocoMarca(museo);
    advance(100);
    tocoMarca(museo);
    EXPECT_TRUE(burbujaAbierta(museo));
    EXPECT_EQ(Main::museoActual, 2);
    EXPECT_TRUE(Main::_museo->visible());
    EXPECT_FALSE(mapa().mouseChildren()) << "the map takes no touches under the detail view";
    df().cerrarMuseo();
    advance(1100);

    // A plain listing opens nothing: the map only zooms in about it.
    const int simple = puestoDeSitio(16);
    vistaMapa().centreOn(lugarDe(simple), 9);
    advance(400);
    Main::museoActual = Main::unset;
    tocoMarca(simple);
    advance(100);
    tocoMarca(simple);
    advance(400);
    EXPECT_EQ(vistaMapa().zoomLevel(), 10);
    EXPECT_TRUE(std::isnan(Main::museoActual));
    EXPECT_EQ(Main::_museo->numChildren(), 0);

    // At level 5 the first tap starts a zoom of 1 s: the map ignores the double tap meanwhile.
    vistaMapa().centreOn(lugarDe(simple), 5);
    advance(400);
    tocoMarca(simple);
    advance(100);
    tocoMarca(simple);
    advance(1100);
    EXPECT_EQ(vistaMapa().zoomLevel(), 7);
}

TEST_F(Mapa, APinchTakesOneLevelAndReversingTheFingersTakesItBack) {
    entroConMapa();
    vistaMapa().centreOn(lugarDe(0), 8);
    const QPointF c(vistaMapa().viewWidth() / 2, vistaMapa().viewHeight() / 2);
    press(c + QPointF(-60, 0), 1);
    press(c + QPointF(60, 0), 2);
    move(c + QPointF(90, 0), 2); // spreading
    advance(400);
    EXPECT_EQ(vistaMapa().zoomLevel(), 9);
    move(c + QPointF(95, 0), 2); // the pending step is released
    move(c + QPointF(40, 0), 2); // closing again, still above the start's scale
    advance(400);
    EXPECT_EQ(vistaMapa().zoomLevel(), 8);
    release(c + QPointF(40, 0), 2);
    release(c + QPointF(-60, 0), 1);
    advance(50);
    EXPECT_FALSE(Main::_isMouseMoved);
}

TEST_F(Mapa, TheListFocusesItsSiteOnTheMap) {
    entroConMapa();
    const auto foto = lugar(0)->getChildByName("imglista");
    tapAt(foto->bounds(stage().get()).center());
    const bool ciudad =
        Main::XmlExterno->text(
            QStringLiteral("dinofinder.sitio[%1].coordenadas.@ciudad").arg(mapa()._marcas[0].numero)) == "1";
    EXPECT_EQ(vistaMapa().zoomLevel(), ciudad ? 15 : 10);
    EXPECT_TRUE(burbujaAbierta(0));
    EXPECT_NEAR(vistaMapa().viewPoint(lugarDe(0)).x(), vistaMapa().viewWidth() / 2, 1);
}

} // namespace
