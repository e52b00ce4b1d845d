// A plate is never a dead end: covered or revealed, the back button and the left bar's myths
// button lead back to the question list.
#include "tst_mitos_lamina.h"

namespace {

// Leaves an open plate by the back button over its covered strips or by the left bar's button,
// whose path the tests share here, then checks the screen name and the list's x in Main. Each test
// first enters the section and opens a plate, since the taps need both.
const QString botonMitos = "main/contenedor/menu/menuGrl/losmitos";

TEST_F(MitosLamina, ACoveredPlateShowsItsBackButtonOverTheStrips) {
    entro();
    abro(0);
    const auto volver = find(escenario(1) + "volverSobreTiras");
    ASSERT_TRUE(volver && volver->visible());
    const auto propio = control(1, "btnVolverLista");
    ASSERT_TRUE(propio);
    EXPECT_EQ(volver->bounds(stage().get()), propio->bounds(stage().get())) << "where the page's own stands";
    ASSERT_TRUE(tap(escenario(1) + "volverSobreTiras"));
    advance(2000);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);

    // The return makes stage 1 the one to fill again, and abro relies on that: it waits for the
    // new plate there and nowhere else.
    abro(1);
    revelo(1);
    EXPECT_FALSE(find(escenario(1) + "volverSobreTiras")->visible()) << "revealed, the page's own shows";
    ASSERT_TRUE(toco(1, "btnVolverJugar"));
    EXPECT_TRUE(find(escenario(1) + "volverSobreTiras")->visible()) << "covered again";
}

TEST_F(MitosLamina, TheMythsButtonLeadsBackToTheListFromACoveredOrARevealedPlate) {
    entro();
    for (const bool revelada : {false, true}) {
        abro(2);
        if (revelada) revelo(1);
        EXPECT_EQ(Main::_pantalla, revelada ? "laminaDescubierta" : "lamina");
        ASSERT_TRUE(tap(botonMitos));
        advance(2000);
        EXPECT_EQ(Main::_pantalla, "preguntas") << revelada;
        EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0) << revelada;
        EXPECT_TRUE(audio().isPlaying(tema)) << revelada;
    }
}

TEST_F(MitosLamina, APlateLeftForSettingsComesBackAsItWasAndStillLeadsBack) {
    entro();
    abro(0);
    ASSERT_TRUE(tap("main/contenedor/menu/ajustes"));
    advance(1100);
    // Coming back from settings takes one tap and leaves the plate open; a second tap on the same
    // button is what returns to the list.
    ASSERT_TRUE(tap(botonMitos));
    advance(1100);
    EXPECT_EQ(Main::_pantalla, "lamina") << "the plate's own help";
    EXPECT_DOUBLE_EQ(Main::_lamina->x(), 0);
    ASSERT_TRUE(tap(botonMitos));
    advance(2000);
    EXPECT_EQ(Main::_pantalla, "preguntas");
    EXPECT_DOUBLE_EQ(Main::_preguntasListado->x(), 0);
}

} // namespace
