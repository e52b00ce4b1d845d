/*
 * Starts the whole app with different devices, window sizes and servers and checks the state it
 * reaches: the order of its log, its layout figures, its layers and its loading screen. The
 * surroundings are prepared before startApp() or in the function passed to it. Network reports and
 * position fixes are then awaited by pumping events, while slides and delays are moved on with
 * advance() and frame(). Loading begins with the first connectivity report, whether it is good or
 * bad.
 */
#include "Main.h"
#include "includes/elementos.h"
#include "includes/netInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PositionSource.h"
#include "platform/memory/MemoryReclaim.h"
#include "platform/net/Reachability.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/Stage.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

namespace {
class Startup : public AppFixture {};

// The system string reads Linux, yet the app is expected to call the device "android". Fields not
// set here keep their defaults.
DeviceInfo android(int w, int h) {
    DeviceInfo d;
    d.screenWidth = w;
    d.screenHeight = h;
    d.system = "Linux 3.4.0";
    d.runtimeVersion = "AND 13,1,0";
    return d;
}
} // namespace

TEST_F(Startup, LogsItsStepsAndWaitsForTheFirstReport) {
    startApp();
    const int here = logIndex("Here we go"), init = logIndex("Init"), det = logIndex("Detect"),
              info = logIndex("Device Info:");
    ASSERT_GE(here, 0);
    // Each index must exceed the one before, so a later line that is absent, with a negative
    // index, fails here as well.
    EXPECT_LT(here, init);
    EXPECT_LT(init, det);
    EXPECT_LT(det, info);
    // Six separators mean seven values on the line.
    EXPECT_EQ(logLines()[info].count(" / "), 6) << logLines()[info].toStdString();
    EXPECT_FALSE(logged("Monitor activo")) << "nothing loads before the first connectivity report";

    ASSERT_TRUE(waitForMonitor());
    EXPECT_GE(logIndex("Status Monitor. Status Actual: false"), 0);
    EXPECT_FALSE(Main::netInf);
    // The first report was negative here, and even so it uses up the first-time flag.
    EXPECT_FALSE(Main::primeraVez);
}

TEST_F(Startup, OnlyTheFirstReportStartsLoading) {
    server().setRoute("", QByteArray("ok"));
    startApp();
    ASSERT_TRUE(waitForMonitor());
    EXPECT_TRUE(Main::netInf);
    // The server goes away and comes back, which gives the reports true, false and true: three
    // status lines but a single "Monitor activo".
    server().stop();
    Main::_netInfo->monitor()->probeNow();
    // The probe is answered later, so the test must wait for the flag to change before touching
    // the server again.
    ASSERT_TRUE(pumpUntil([] { return !Main::netInf; }));
    server().resume();
    Main::_netInfo->monitor()->probeNow();
    ASSERT_TRUE(pumpUntil([] { return Main::netInf; }));
    EXPECT_EQ(logLines().count("Monitor activo"), 1);
    EXPECT_EQ(logLines().filter("Status Monitor. Status Actual: ").size(), 3);
}

TEST_F(Startup, TheProbeAsksForTheMasterDocumentNotTheBaseAddress) {
    // A static host has no page at "/": the master document is what it surely serves.
    server().setRoute("xml/configuracion_es.xml", QByteArray("<configuracion/>"));
    startApp();
    ASSERT_TRUE(waitForMonitor());
    EXPECT_TRUE(Main::netInf);
    ASSERT_FALSE(server().requestLog().isEmpty());
    EXPECT_EQ(server().requestLog().first(), "xml/configuracion_es.xml");
    EXPECT_EQ(server().requestCount(""), 0);
}

TEST_F(Startup, DesktopLayoutComesFromTheWindow) {
    // The window is smaller than the injected screen, so the figures show which of the two was
    // used. The factor matches 800 / 2048, and 600 / 1536 gives the same.
    resetStage({800, 600});
    DeviceInfo big;
    big.screenWidth = 1920;
    big.screenHeight = 1080;
    big.system = "Windows 10";
    DeviceInfo::inject(big);
    startApp();
    EXPECT_EQ(Main::_device.dispositivo, "windows");
    EXPECT_DOUBLE_EQ(Main::ancho, 800);
    EXPECT_DOUBLE_EQ(Main::factor, 0.390625);
    EXPECT_DOUBLE_EQ(Main::tamTxt, 21);
}

TEST_F(Startup, MobileLayoutComesFromTheScreenTurnedLandscape) {
    // A portrait screen, 640 wide and 960 high, whose sides must be swapped. The expected factor
    // is 640 / 1536 = 0.416667, the smaller ratio, since 960 / 2048 would give 0.46875.
    DeviceInfo::inject(android(640, 960));
    startApp();
    EXPECT_EQ(Main::_device.dispositivo, "android");
    EXPECT_DOUBLE_EQ(Main::ancho, 960);
    EXPECT_DOUBLE_EQ(Main::alto, 640);
    EXPECT_NEAR(Main::factor, 0.416667, 1e-6);
    EXPECT_DOUBLE_EQ(Main::margen, 30);
}

TEST_F(Startup, LoadingScreenIsCentredAndSlidesIn) {
    for (QSize size : {QSize(1024, 768), QSize(2048, 1536)}) {
        SCOPED_TRACE(size.width());
        resetStage(size);
        startApp();
        const auto cargando = Main::_cargando;
        ASSERT_TRUE(cargando);
        // Index 0 is the bottom of the stack, so the other layers are drawn over the loading
        // screen.
        EXPECT_EQ(app->getChildIndex(cargando.get()), 0);
        // Centred by the clip's own size, before its logo and notice are moved out to slide in.
        const auto natural = AssetLibrary::clip("cargando");
        EXPECT_NEAR(cargando->x(), (size.width() - natural->width()) / 2, 0.5);
        EXPECT_NEAR(cargando->y(), (size.height() - natural->height()) / 2, 0.5);
        const auto logo = cargando->getChildByName("logQVCargando");
        const auto aviso = std::dynamic_pointer_cast<TextField>(cargando->getChildByName("avisador"));
        EXPECT_EQ(aviso->plainText(), "Comprobando actualización...");
        EXPECT_FALSE(cargando->getChildByName("porcentaje")->visible());
        advance(600);
        // These positions are inside the clip, so they are the same at both stage sizes.
        EXPECT_DOUBLE_EQ(logo->x(), 207);
        EXPECT_DOUBLE_EQ(aviso->x(), 206);
        EXPECT_FALSE(Main::_urlExterna->visible());
        shot(QString("loading_%1x%2.png").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(onScreen(logo, "logQVCargando"));
        EXPECT_TRUE(onScreen(aviso, "avisador"));
        // An area left blank would show one colour or so; more than two means something was drawn
        // there.
        EXPECT_GT(coloursIn(logo->bounds(stage().get())), 2) << "the logo is drawn";
        // The loop starts the app again, so this one must be off the stage and shut down before
        // the next size is set.
        stage()->removeChild(app);
        Main::shutdown();
    }
}

TEST_F(Startup, LayersAreStackedInOrder) {
    startApp();
    // Listed from bottom to top, so the place in the list is the child index in the app.
    const std::vector<Ptr<DisplayObject>> orden{Main::_cargando,   Main::_contenedor,  Main::_intro,
                                                Main::_urlExterna, Main::_informacion, Main::_creditos};
    for (size_t i = 0; i < orden.size(); ++i)
        EXPECT_EQ(app->getChildAt(int(i)), orden[i]) << i;
    EXPECT_EQ(Main::_contenedor->getChildAt(0), Main::_contenido);
    EXPECT_EQ(Main::_contenedor->getChildAt(1), Main::_menu);
    EXPECT_EQ(Main::_contenido->getChildAt(1), Main::_dinof);
    EXPECT_TRUE(Main::_dinof->contains(Main::_elmapa.get()));
}

TEST_F(Startup, DebugBoxOnlyWithTheFlag) {
    startApp();
    EXPECT_FALSE(Main::_out);
    EXPECT_FALSE(app->getChildByName("outText"));
    // Takes the first app off the stage before a second one is started with the flag.
    stage()->removeChild(app);

    startApp([] { Main::_debug = true; });
    ASSERT_TRUE(Main::_out);
    // The last child is drawn on top, which keeps the box above the other layers.
    EXPECT_EQ(app->getChildAt(app->numChildren() - 1), Main::_out);
    EXPECT_NEAR(Main::_out->y() + Main::_out->height(), Main::alto, 0.5);
    Main::log("una línea de prueba");
    const auto texto = std::dynamic_pointer_cast<TextField>(Main::_out->getChildByName("texto"));
    EXPECT_TRUE(texto->plainText().contains("una línea de prueba"));
    shot("debug_box.png");
    EXPECT_TRUE(onScreen(Main::_out, "outText"));
    EXPECT_GT(coloursIn(texto->bounds(stage().get())), 2) << "the line is drawn";
}

TEST_F(Startup, FirstPositionFixBecomesMyGeo) {
    startApp([] { Main::geo = nmeaSource(); });
    // Waits for the latitude to leave its start value; the exact comparison works because that
    // value is untouched until a fix arrives.
    ASSERT_TRUE(pumpUntil([] { return Main::myGeo.latitud != 39.7647; }));
    EXPECT_NEAR(Main::myGeo.latitud, 41.65, 1e-3);
    EXPECT_NEAR(Main::myGeo.longitud, -0.89, 1e-3);
}

TEST_F(Startup, WithoutASourceMyGeoKeepsItsStartValue) {
    startApp([] { Main::geo = std::make_shared<PositionSource>(nullptr); });
    // Gives a fix time to arrive, so the unchanged values show that none did.
    pump(200);
    EXPECT_DOUBLE_EQ(Main::myGeo.latitud, 39.7647);
    EXPECT_DOUBLE_EQ(Main::myGeo.longitud, 3.1534);
}

TEST_F(Startup, GarbageCollectorMakesThreeRequests) {
    startApp();
    // Requests made during the start-up must not be counted.
    MemoryReclaim::resetCount();
    Main::_elementos->garbageC();
    EXPECT_TRUE(logged("garbage collector"));
    // The call itself requests nothing: one request comes in each of the next two frames.
    EXPECT_EQ(MemoryReclaim::requests(), 0);
    frame();
    EXPECT_EQ(MemoryReclaim::requests(), 1);
    frame();
    EXPECT_EQ(MemoryReclaim::requests(), 2);
    // The third request depends on time: it is still missing 30 ms after the second and present by
    // 60 ms.
    advance(30);
    EXPECT_EQ(MemoryReclaim::requests(), 2);
    advance(30);
    EXPECT_EQ(MemoryReclaim::requests(), 3);
    // A long wait shows that the series ends at three and does not repeat.
    advance(500);
    EXPECT_EQ(MemoryReclaim::requests(), 3);
}
