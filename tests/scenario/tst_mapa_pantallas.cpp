#include "scenario/tst_dinofinder.h"

#include "components/CargarImagenesDF.h"
#include "includes/mapasMM.h"
#include "support/TestHttpServer.h"
#include "support/TileServerProcess.h"

#include <QDir>
#include <QImage>

namespace {

constexpr int tilesCapMs = 120000;

// Screens of the finder's map with real tiles from tools/tile-server, at the sizes of the table.
class MapaPantallas : public Finder, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        Finder::SetUp();
        // Tiles are the same every run: the rendered ones are kept between runs.
        server_ = std::make_unique<TileServerProcess>(QDir::tempPath() + "/dino-test-tiles");
        ASSERT_FALSE(server_->baseUrl().isEmpty()) << server_->error().toStdString();
        entro(true, GetParam(), {}, [this] { Main::tileURL = server_->baseUrl().toString(); });
        cierroExplicacion();
        ASSERT_TRUE(df().map && df().map->map);
    }
    void TearDown() override {
        Finder::TearDown();
        server_.reset();
    }
    MapView &vista() const { return *df().map->map; }
    bool tiles() {
        return pumpUntil([this] { return vista().tilesSettled(); }, tilesCapMs) && waitForPictures();
    }
    QString nombre(const char *que) const {
        return QStringLiteral("mapa_%1_%2x%3.png").arg(que).arg(GetParam().width()).arg(GetParam().height());
    }
    QRectF enPantalla(const DisplayObject &o) const { return o.bounds(stage().get()); }
    QRectF areaMapa() const { return enPantalla(vista()); }
    // Toner tiles: black water, white land; at most a few other shades.
    static void compruebaTiles(const QImage &shot, const QRectF &area) {
        int negro = 0, blanco = 0, total = 0;
        for (int i = 1; i < 16; ++i)
            for (int j = 1; j < 12; ++j) {
                const QRgb p = shot.pixel(int(area.left() + area.width() * i / 16),
                                          int(area.top() + area.height() * j / 12)) &
                               0xFFFFFF;
                negro += p == 0;
                blanco += p == 0xFFFFFF;
                EXPECT_NE(p, MapView::emptyTileColor) << "a square without its tile";
                ++total;
            }
        EXPECT_GT(negro, total / 10);
        EXPECT_GT(blanco, total / 10);
        EXPECT_GT(negro + blanco, total * 7 / 10);
    }

    std::unique_ptr<TileServerProcess> server_;
};

TEST_P(MapaPantallas, LevelThreeWithCountryMarkers) {
    ASSERT_TRUE(tiles());
    const QImage con(shot(nombre("nivel3")));
    compruebaTiles(con, areaMapa());
    const auto &marcas = df().map->_marcasMapaGralClips;
    // The nearest site's country marker stands in the map area, and draws.
    const QRectF primera = enPantalla(*marcas.front());
    EXPECT_TRUE(areaMapa().contains(primera));
    marcas.front()->setVisible(false);
    const QImage sin = stage()->snapshot();
    marcas.front()->setVisible(true);
    int distintos = 0;
    for (int x = int(primera.left()); x < int(primera.right()); x += 2)
        for (int y = int(primera.top()); y < int(primera.bottom()); y += 2)
            distintos += con.pixel(x, y) != sin.pixel(x, y);
    EXPECT_GT(distintos, 50);
    // The attribution line at the bottom right of the map.
    const QRectF credito = enPantalla(*vista().attribution());
    EXPECT_TRUE(areaMapa().contains(credito));
    EXPECT_GT(credito.left(), areaMapa().center().x());
}

TEST_P(MapaPantallas, LevelSixWithSiteMarkersAndAnOpenBubble) {
    mapasMM &mapa = *df().map;
    const GeoPosicion p = mapa._marcas[0].coordenadas;
    vista().centreOn({p.latitud, p.longitud}, 6);
    mapa.actuoEnMarcas(mapa._marcasMapaAmpliadoClips, true, 2, true, 0);
    ASSERT_TRUE(tiles());
    const QImage imagen(shot(nombre("nivel6")));
    compruebaTiles(imagen, areaMapa());
    const auto burbuja = mapasMM::sobremarca(mapa._marcasMapaAmpliadoClipsOriginal[0]);
    ASSERT_TRUE(burbuja->visible());
    const QRectF caja = enPantalla(*burbuja->getChildByName("cajaNombre"));
    EXPECT_TRUE(areaMapa().contains(enPantalla(*burbuja)));
    // Dark boxes of the bubble style over the map, the name box above the icon.
    const QRgb dentro = imagen.pixel(int(caja.left() + 3), int(caja.bottom() - 3));
    EXPECT_LT(std::max({qRed(dentro), qGreen(dentro), qBlue(dentro)}), 0x30);
    EXPECT_LT(caja.bottom(),
              enPantalla(*mapa._marcasMapaAmpliadoClipsOriginal[0]->getChildByName("icono")).top());
    EXPECT_EQ(std::count_if(mapa._marcasMapaGralClips.begin(), mapa._marcasMapaGralClips.end(),
                            [](const auto &m) { return m->visible(); }),
              0);
}

TEST_P(MapaPantallas, DetailViewWithItsStrip) {
    df().cargarMuseo(13); // a museum with six icons and its logo
    ASSERT_TRUE(pumpUntil([] {
        auto v = std::dynamic_pointer_cast<CargarImagenesDF>(Main::_museo->getChildAt(0));
        return v && !v->_arrayElementos.empty();
    }));
    advance(600);
    ASSERT_TRUE(waitForPictures());
    const double A = Main::anchoSeccion;
    const QPointF desde(Main::posX + 0.9 * A, Main::alto / 2);
    press(desde);
    glide(desde, desde - QPointF(0.45 * A, 0));
    ASSERT_TRUE(waitForPictures());
    const QImage imagen(shot(nombre("detalle")));
    auto v = std::dynamic_pointer_cast<CargarImagenesDF>(Main::_museo->getChildAt(0));
    const QRectF franja = enPantalla(*v->_arrayFranja[0]);
    const QRectF seccion(Main::posX, 0, A, Main::alto);
    ASSERT_TRUE(franja.intersects(seccion));
    // The strip's ground, and its icons centred in it.
    const QRgb fondo = imagen.pixel(int(std::max(franja.left(), seccion.left()) + 4), 4);
    EXPECT_EQ(fondo & 0xFFFFFF, Main::colorFondo);
    const QRectF iconos = enPantalla(*v->_arrayFranja[0]->getChildByName("iconos"));
    EXPECT_NEAR(iconos.center().x(), franja.center().x(), 2);
    EXPECT_TRUE(QRectF(0, 0, stage()->stageWidth(), stage()->stageHeight())
                    .contains(enPantalla(*v->getChildByName("btnCerrarMuseo"))));
    // The picture left of the strip is a photograph, not a black canvas.
    const QRgb foto = imagen.pixel(int(seccion.left() + 20), int(Main::alto / 2));
    EXPECT_NE(foto & 0xFFFFFF, 0u);
    release(desde - QPointF(0.45 * A, 0));
    advance(1100);
}

INSTANTIATE_TEST_SUITE_P(Finder, MapaPantallas, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)),
                         [](const auto &caso) {
                             return std::to_string(caso.param.width()) + "x" +
                                    std::to_string(caso.param.height());
                         });

} // namespace
