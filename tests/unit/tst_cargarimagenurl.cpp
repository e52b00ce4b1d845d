#include "Main.h"
#include "components/CargarImagenURL.h"
#include "components/SpriteBitmap.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/Stage.h"
#include "platform/store/Paths.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>

namespace {

const QString lamina = QStringLiteral("imagenes/lamina.png"); // 150 x 152 shipped, 40 x 30 stored
const QString dibujo = QStringLiteral("imgs/p150x152.png");

QString fixtures() {
    return qEnvironmentVariable("DINO_FIXTURES_DIR") + QStringLiteral("/factory");
}

class CargaImagen : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Main::reset();
        Paths::setInstallDir(fixtures());
        Main::factor = 0.5;
    }

    // Waits for the picture or its failure.
    bool espero(const Ptr<CargarImagenURL> &imagen) {
        return pumpUntil([&] { return imagen->_bitmap || logIndex("ioErrorHandler: ") >= 0; });
    }

    QSize dibujado(const Ptr<CargarImagenURL> &imagen) const {
        return imagen->_bitmapdata ? QSize(imagen->_bitmapdata->width(), imagen->_bitmapdata->height())
                                   : QSize();
    }
};

TEST_F(CargaImagen, ReservesItsDesignSizeTimesFactorBeforeThePictureArrives) {
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(129, 129));
    EXPECT_FALSE(imagen->_bitmap) << "a load never completes inside the call that started it";
    EXPECT_DOUBLE_EQ(imagen->ancho, 64.5);
    EXPECT_DOUBLE_EQ(imagen->width(), 64.5);
    EXPECT_DOUBLE_EQ(imagen->height(), 64.5);
    ASSERT_TRUE(espero(imagen));
    EXPECT_EQ(dibujado(imagen), QSize(75, 76)) << "drawn at its own size times factor, not stretched";
}

struct Escala {
    const char *caso;
    double factor;
    double escala;
    std::optional<QPointF> tam;
    QSizeF reservado;
    QSize dibujado;
};

class EscalaImagen : public CargaImagen, public ::testing::WithParamInterface<Escala> {};

TEST_P(EscalaImagen, DrawsTheNaturalSizeTimesTheScaleInWholePixels) {
    const Escala &e = GetParam();
    Main::factor = e.factor;
    const auto imagen = CargarImagenURL::create(dibujo, e.tam, e.escala);
    EXPECT_NEAR(imagen->width(), e.reservado.width(), 1e-3);
    EXPECT_NEAR(imagen->height(), e.reservado.height(), 1e-3);
    ASSERT_TRUE(espero(imagen));
    EXPECT_EQ(dibujado(imagen), e.dibujado);
    EXPECT_EQ(imagen->_bitmap->width(), e.dibujado.width());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, EscalaImagen,
    ::testing::Values(Escala{"factor", 0.416667, -1, QPointF(150, 152), {62.5, 63.3334}, {62, 63}},
                      Escala{"escalaUno", 0.5, 1, QPointF(150, 152), {150, 152}, {150, 152}},
                      Escala{"escalaPropia", 0.5, 0.25, QPointF(150, 152), {37.5, 38}, {37, 38}},
                      Escala{"sinTam", 0.416667, -1, std::nullopt, {0, 0}, {62, 63}}),
    [](const auto &caso) { return std::string(caso.param.caso); });

TEST_F(CargaImagen, ThePictureGoesBeneathWhatTheCallerAdded) {
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(150, 152));
    auto etiqueta = std::make_shared<Sprite>();
    imagen->addChild(etiqueta);
    ASSERT_TRUE(espero(imagen));
    EXPECT_EQ(imagen->getChildAt(0), imagen->_bitmap);
    EXPECT_EQ(imagen->getChildAt(1), etiqueta);
}

struct Origen {
    const char *caso;
    bool storage;
    bool descargable;
    bool dePrivado; // read from private storage (the 40 x 30 copy), else the shipped 150 x 152
};

class OrigenImagen : public CargaImagen, public ::testing::WithParamInterface<Origen> {};

TEST_P(OrigenImagen, ContentComesFromPrivateStorageOnceItIsInUse) {
    ASSERT_TRUE(QDir().mkpath(storageDir() + "/imagenes"));
    ASSERT_TRUE(QFile::copy(fixtures() + "/imgs/p40x30.png", storageDir() + "/" + lamina));
    Main::storage = GetParam().storage;
    Main::storageUrl = storageDir();
    const auto imagen =
        CargarImagenURL::create(lamina, QPointF(150, 152), 1, false, 0, GetParam().descargable);
    EXPECT_EQ(imagen->origen(), (GetParam().dePrivado ? storageDir() : fixtures()) + "/" + lamina);
    ASSERT_TRUE(espero(imagen));
    EXPECT_EQ(dibujado(imagen), GetParam().dePrivado ? QSize(40, 30) : QSize(150, 152));
}

INSTANTIATE_TEST_SUITE_P(Tabla, OrigenImagen,
                         ::testing::Values(Origen{"antesDeLaCopia", false, true, false},
                                           Origen{"contenido", true, true, true},
                                           Origen{"interfaz", true, false, false}),
                         [](const auto &caso) { return std::string(caso.param.caso); });

TEST_F(CargaImagen, AbsoluteWebAddressesLoadOverHttp) {
    QFile file(fixtures() + "/" + dibujo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    server().setRoute("remota.png", file.readAll());
    Main::storage = true;
    Main::storageUrl = storageDir();
    const auto imagen =
        CargarImagenURL::create(server().url("remota.png").toString(), QPointF(150, 152), 1, false, 0, true);
    ASSERT_TRUE(espero(imagen));
    EXPECT_EQ(dibujado(imagen), QSize(150, 152));
    EXPECT_EQ(server().requestCount("remota.png"), 1);

    const auto perdida = CargarImagenURL::create(server().url("no-hay.png").toString(), QPointF(10, 10));
    ASSERT_TRUE(espero(perdida));
    EXPECT_FALSE(perdida->_bitmap);
}

class ImagenIlegible : public CargaImagen, public ::testing::WithParamInterface<const char *> {};

TEST_P(ImagenIlegible, LeavesATransparentAreaThatTakesTaps) {
    Main::factor = 1;
    const auto imagen = CargarImagenURL::create(GetParam(), QPointF(200, 100));
    imagen->setName("boton");
    imagen->setPosition(100, 100);
    stage()->addChild(imagen);
    int toques = 0;
    imagen->addEventListener(EventType::Click, [&](const Event &) { ++toques; });
    ASSERT_TRUE(espero(imagen));
    EXPECT_FALSE(imagen->_bitmap);
    EXPECT_GE(logIndex("ioErrorHandler: "), 0);
    const QImage foto = stage()->snapshot();
    EXPECT_EQ(foto.pixel(200, 150), foto.pixel(500, 500)) << "nothing is drawn";
    EXPECT_TRUE(tap("boton"));
    EXPECT_EQ(toques, 1);
}

INSTANTIATE_TEST_SUITE_P(Tabla, ImagenIlegible, ::testing::Values("imgs/no-existe.png", "imgs/roto.png"));

TEST_F(CargaImagen, DisposeReleasesThePixels) {
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(150, 152));
    ASSERT_TRUE(espero(imagen));
    imagen->disposeBM();
    EXPECT_TRUE(logged("disposo: " + dibujo));
    EXPECT_TRUE(imagen->_bitmapdata->disposed());
    EXPECT_DOUBLE_EQ(imagen->width(), 75) << "only the reserved area is left";
}

TEST_F(CargaImagen, APictureDisposedBeforeItArrivesIsNeverDrawn) {
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(150, 152));
    imagen->disposeBM();
    pump();
    EXPECT_FALSE(imagen->_bitmap);
    EXPECT_EQ(imagen->numChildren(), 0);
}

TEST_F(CargaImagen, TransitionFadesInAfterItsDelay) {
    const auto imagen = CargarImagenURL::create(dibujo, QPointF(150, 152), -1, true, 5);
    ASSERT_TRUE(espero(imagen));
    EXPECT_DOUBLE_EQ(imagen->_bitmap->alpha(), 0);
    advance(450);
    EXPECT_DOUBLE_EQ(imagen->_bitmap->alpha(), 0) << "still waiting for 5 x 0.1 s";
    advance(1100);
    EXPECT_DOUBLE_EQ(imagen->_bitmap->alpha(), 1);
}

TEST_F(CargaImagen, SpriteBitmapShowsALibraryBitmapAtItsSize) {
    const Ptr<BitmapData> flechas = AssetLibrary::bitmap("flechas.png");
    ASSERT_TRUE(flechas);
    const auto sprite = std::make_shared<SpriteBitmap>("flechas.png");
    ASSERT_TRUE(sprite->_bitmap);
    EXPECT_TRUE(sprite->_bitmap->smoothing());
    EXPECT_DOUBLE_EQ(sprite->width(), flechas->width());
    EXPECT_DOUBLE_EQ(sprite->height(), flechas->height());

    const auto ninguno = std::make_shared<SpriteBitmap>("no-hay.png");
    EXPECT_EQ(ninguno->numChildren(), 0);
    EXPECT_TRUE(logged("SpriteBitmap: no existe no-hay.png"));
}

} // namespace
