/*
 * Starts the app, leaves the intro for a section and taps the left bar, then checks which layers
 * show, the screen key, the music and the log. entro does the start and waits out the intro's
 * fade; toco then reaches the bar's controls by their path under the menu. The tests advance time
 * by set amounts, so a check between two steps sees a change half way. Results are read from
 * Main's shared state, where the section changes at the tap and the layers and the screen key
 * follow with the fades. Page viewers are replaced by VisorFalso, which counts how often it is
 * ended.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/VisorUrl.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>

namespace {

const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
const QString creditos = "sonidos/CREDITOS.mp3";

// A page viewer as the page layer holds one: ending it hides the layer and gives back the screen key.
class VisorFalso : public Sprite, public VisorUrl {
public:
    // Gives back the key kept in Main::_pantallaOld, so whoever opens the viewer must have stored
    // it there.
    void destroyUrl() override {
        ++finales;
        Main::_urlExterna->setVisible(false);
        Main::_pantalla = Main::_pantallaOld;
    }
    void vuelvoAtras() override {}
    // A count and not a flag, so that ending the same viewer twice would show.
    int finales = 0;
};

// The app started offline on the shipped content, past its intro into a section.
class Navegacion : public AppFixture {
protected:
    // The stage is resized before the start, so the app lays itself out for that size from the
    // beginning. `antes` is handed to the start for settings that must hold before the intro, such
    // as sound turned off.
    void llegoAIntro(QSize tam = defaultStageSize, const std::function<void()> &antes = {}) {
        if (tam != defaultStageSize) resetStage(tam);
        ASSERT_TRUE(startToIntro(antes));
    }

    // Leaves the intro by one of its buttons, lets the intro fade out and the frame's pictures arrive.
    void entro(const QString &boton, QSize tam = defaultStageSize, const std::function<void()> &antes = {}) {
        llegoAIntro(tam, antes);
        ASSERT_TRUE(tap("main/intro/menus/" + boton));
        // Outlasts the intro's fade of 1 s, so the intro is gone before a test touches the bar.
        advance(1100);
        ASSERT_TRUE(waitForPictures());
    }

    ::testing::AssertionResult toco(const QString &control) { return tap("main/contenedor/menu/" + control); }

    // Opens a page viewer as the screens do.
    std::shared_ptr<VisorFalso> abroVisor() {
        auto visor = std::make_shared<VisorFalso>();
        Main::_urlExterna->setVisible(true);
        // The current key must be saved before it is overwritten; the other way round, ending the
        // viewer would give back "urlExt".
        Main::_pantallaOld = Main::_pantalla;
        Main::_pantalla = "urlExt";
        // At index 0 the viewer lies under the layer's own text and buttons, which stay visible
        // and can be pressed.
        Main::_urlExterna->addChildAt(visor, 0);
        // The caller's pointer keeps the viewer alive after the layer has dropped it, so `finales`
        // can still be read.
        return visor;
    }

    // Counts starts over the whole run, also of sounds that have ended since, so a restart shows
    // as a second one.
    int veces(const QString &sonido) const { return int(audio().played().filter(sonido).size()); }
};

TEST_F(Navegacion, LeavingTheIntroBuildsTheFrameOnceAndFadesTheIntro) {
    llegoAIntro();
    ASSERT_TRUE(tap("main/intro/menus/discovery"));
    EXPECT_FALSE(tap("main/intro/menus/mitos")) << "the intro takes no touches once left";
    advance(500);
    // Half way through the fade, easing out quadratically leaves (1 - 0.5)² = 0.25 of the opacity,
    // where an even fade would leave 0.5.
    EXPECT_NEAR(Main::_intro->alpha(), 0.25, 0.02) << "a 1 s fade, eased out";
    advance(600);
    EXPECT_FALSE(Main::_intro->visible());
    EXPECT_EQ(Main::seccionActual, "discovery");
    EXPECT_TRUE(Main::_noticias->visible());
    EXPECT_FALSE(Main::_mitos->visible());
    // One line in all: the first tap acted once and the refused second tap left no trace.
    EXPECT_EQ(logLines().filter("menu:  ").size(), 1);

    EXPECT_EQ(Main::_funciones->grupoInfo(GrupoInfo::Barra),
              QStringList({"logo", "btnMitos", "btnDF", "btnNot", "btnAjustes", "btnInfo"}));
    EXPECT_EQ(Main::_funciones->grupoInfo(GrupoInfo::BarraPuzzle),
              QStringList({"logo", "btnInfoPNiv", "btnInfoPV", "btnInfoX", "btnMitosPuzzle", "btnAjustes",
                           "btnInfo"}));
    EXPECT_FALSE(Main::_informacion->visible());
    EXPECT_FALSE(Main::_creditos->visible());
    EXPECT_FALSE(Main::_urlExterna->visible());
}

TEST_F(Navegacion, TheLeftBarFollowsItsDesignAt960x640) {
    entro("mitos", {960, 640});
    const double f = Main::factor, m = Main::margen;
    EXPECT_NEAR(Main::posX, 67.9, 0.05);
    EXPECT_DOUBLE_EQ(Main::anchoSeccion, 960 - Main::posX);
    EXPECT_DOUBLE_EQ(Main::_contenido->x(), Main::posX);
    EXPECT_DOUBLE_EQ(Main::_urlExterna->x(), Main::posX);

    const auto grl = Main::_menuGrl;
    // Centres a column of buttons 129 design units wide in a bar posX wide.
    EXPECT_NEAR(grl->x(), (Main::posX - 129 * f) / 2, 1e-9);
    // Three buttons with two gaps of half a margin between them take 3 * 129f + m, and what is
    // left of the height is shared above and below.
    EXPECT_NEAR(grl->y(), (640 - (129 * f * 3 + m)) / 2, 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(grl->getChildAt(i)->y(), i * (129 * f + m / 2), 1e-9);
    const auto puzzle = Main::_submenuPuzzle;
    EXPECT_FALSE(puzzle->visible());
    EXPECT_NEAR(puzzle->x(), (Main::posX - 82 * f) / 2, 1e-9);
    // The puzzle's buttons are 82 units high and a whole margin apart, not half of one as in the
    // general menu.
    EXPECT_NEAR(puzzle->getChildAt(2)->y(), 2 * (82 * f + m), 1e-9);
    // Holds the resting x of both menus, the general one first and the puzzle's second.
    ASSERT_EQ(Main::_arrPos.size(), 2u);
    EXPECT_DOUBLE_EQ(Main::_arrPos[0], grl->x());
    EXPECT_DOUBLE_EQ(Main::_arrPos[1], puzzle->x());

    const auto ajustes = find("main/contenedor/menu/ajustes");
    // The bar's foot is stacked upwards: settings, 85 units high, ends half a margin above the
    // bottom edge, and info, 92 units high, ends a whole margin above settings.
    EXPECT_NEAR(ajustes->y(), 640 - (85 * f + m / 2), 1e-9);
    const auto info = find("main/contenedor/menu/info");
    EXPECT_NEAR(info->y(), ajustes->y() - (92 * f + m), 1e-9);
    const auto logo = find("main/contenedor/menu/siglas");
    EXPECT_NEAR(logo->y(), m / 2, 1e-9);
    EXPECT_NEAR(logo->width(), 78 * f + m, 1e-6) << "the logo takes presses margen / 2 around it";

    // The hints stand right of their controls, the fingertip on the right edge 10 pixels above
    // the middle.
    const QRectF caja = grl->getChildAt(1)->bounds(stage().get());
    const auto pista = Main::_elementosInformacion->getChildByName("btnDF");
    ASSERT_TRUE(pista);
    EXPECT_NEAR(pista->x(), caja.right(), 1e-6);
    EXPECT_NEAR(pista->y(), caja.center().y() - 10, 1e-6);
}

TEST_F(Navegacion, TheSelectedSectionButtonDoesNothing) {
    entro("mitos");
    // Child 0 is the plain picture and child 1 the selected one.
    const auto boton = findAs<Container>("main/contenedor/menu/menuGrl/losmitos");
    EXPECT_FALSE(boton->getChildAt(0)->visible());
    EXPECT_TRUE(boton->getChildAt(1)->visible()) << "the selected picture";
    // Selected, the myths button is the way back to the list: on the section's first screen it
    // changes nothing.
    const QString pantalla = Main::_pantalla;
    ASSERT_TRUE(toco("menuGrl/losmitos"));
    advance(600);
    EXPECT_FALSE(logged("Activo menu:mitos"));
    EXPECT_EQ(Main::_pantalla, pantalla);

    ASSERT_TRUE(toco("menuGrl/lasnoticias"));
    EXPECT_TRUE(logged("menu:  lasnoticias"));
    EXPECT_TRUE(logged("Activo menu:discovery"));
    EXPECT_TRUE(boton->getChildAt(0)->visible());
    const auto noticias = findAs<Container>("main/contenedor/menu/menuGrl/lasnoticias");
    EXPECT_TRUE(noticias->getChildAt(1)->visible());
    // The first tap has already logged this line, so the test compares counts before and after;
    // looking for the line alone would prove nothing.
    const qsizetype antes = logLines().filter("menu:  lasnoticias").size();
    ASSERT_TRUE(toco("menuGrl/lasnoticias"));
    EXPECT_EQ(logLines().filter("menu:  lasnoticias").size(), antes)
        << "the selected news button has no action";
    ASSERT_TRUE(toco("menuGrl/losmitos"));
    EXPECT_TRUE(logged("Activo menu:mitos")) << "an unselected button acts again";
}

TEST_F(Navegacion, ASectionChangeFadesTheCurrentSectionAndShowsTheNext) {
    entro("mitos");
    ASSERT_TRUE(toco("menuGrl/losfinder"));
    // The section's name changes with the tap itself, before any layer has begun to fade.
    EXPECT_EQ(Main::seccionActual, "dinofinder");
    advance(250);
    EXPECT_TRUE(Main::_mitos->visible());
    EXPECT_LT(Main::_mitos->alpha(), 1);
    // 250 + 300 = 550 ms in all: the first check falls inside the fade out, the second after the
    // next section has come in.
    advance(300);
    EXPECT_FALSE(Main::_mitos->visible());
    EXPECT_TRUE(Main::_dinof->visible());
    EXPECT_DOUBLE_EQ(Main::_dinof->alpha(), 1);
    // The finder, built on this first entry, sets its own key.
    EXPECT_EQ(Main::_pantalla, "inicioDF");
}

TEST_F(Navegacion, AQuickSecondChangeWinsOverTheFirst) {
    entro("mitos");
    ASSERT_TRUE(toco("menuGrl/losfinder"));
    // The first fade is still running at 200 ms. When it would have ended, the finder must not
    // appear over the section chosen last.
    advance(200);
    ASSERT_TRUE(toco("menuGrl/lasnoticias"));
    advance(1100);
    EXPECT_EQ(Main::seccionActual, "discovery");
    EXPECT_TRUE(Main::_noticias->visible());
    EXPECT_FALSE(Main::_dinof->visible());
    EXPECT_FALSE(Main::_mitos->visible());
}

TEST_F(Navegacion, SettingsWhileInSettingsFadesOutAndIn) {
    entro("mitos");
    ASSERT_TRUE(toco("ajustes"));
    advance(600);
    EXPECT_EQ(Main::_pantalla, "ajustes");
    EXPECT_TRUE(Main::_losajustes->visible());
    ASSERT_TRUE(toco("ajustes"));
    // While a section changes the key is "defecto"; the screen's own key returns once the layer is
    // in again.
    EXPECT_EQ(Main::_pantalla, "defecto");
    advance(250);
    EXPECT_LT(Main::_losajustes->alpha(), 0.9);
    advance(300);
    EXPECT_TRUE(Main::_losajustes->visible());
    EXPECT_DOUBLE_EQ(Main::_losajustes->alpha(), 1);
    EXPECT_EQ(Main::_pantalla, "ajustes");
}

// `suena` tells whether the theme must still be playing after leaving the intro by `boton`.
struct EntradaIntro {
    const char *boton;
    bool suena;
};

class EntradaDesdeIntro : public Navegacion, public ::testing::WithParamInterface<EntradaIntro> {};

TEST_P(EntradaDesdeIntro, OnlyTheSiteFinderFadesTheTheme) {
    entro(GetParam().boton);
    EXPECT_EQ(audio().isPlaying(tema), GetParam().suena);
    // The theme was started once, for the intro; entering a section may let it play on or fade it,
    // but must not start it again.
    EXPECT_EQ(veces(tema), 1);
}

INSTANTIATE_TEST_SUITE_P(Botones, EntradaDesdeIntro,
                         ::testing::Values(EntradaIntro{"mitos", true}, EntradaIntro{"dinofinder", false},
                                           EntradaIntro{"discovery", true}));

// Music starts only when none is playing. The theme counts one start in the intro and a second on
// going from the silent finder to myths; discoveries and settings then leave it alone. Back in the
// finder it fades, and settings, now in silence, start the credits music.
TEST_F(Navegacion, BackToMythsWithNothingPlayingRestartsTheTheme) {
    entro("dinofinder");
    ASSERT_FALSE(audio().isPlaying(tema));
    ASSERT_TRUE(toco("menuGrl/losmitos"));
    EXPECT_TRUE(audio().isPlaying(tema));
    EXPECT_EQ(veces(tema), 2);
    ASSERT_TRUE(toco("menuGrl/lasnoticias"));
    EXPECT_EQ(veces(tema), 2) << "the theme plays on, so discoveries start nothing";
    ASSERT_TRUE(toco("ajustes"));
    EXPECT_EQ(veces(creditos), 0);
    ASSERT_TRUE(toco("menuGrl/losfinder"));
    // Waits for the theme's fade to end, since settings would otherwise find it still playing.
    advance(600);
    EXPECT_TRUE(audio().playing().empty());
    ASSERT_TRUE(toco("ajustes"));
    EXPECT_TRUE(audio().isPlaying(creditos)) << "settings bring their own music when none plays";
}

TEST_F(Navegacion, WithSoundOffNavigationIsSilent) {
    // Turned off before the intro, where the theme would start; a later change would leave one
    // sound in the record checked below.
    entro("dinofinder", defaultStageSize, [] { Main::_isSoundGeneral = false; });
    for (const char *control : {"menuGrl/losmitos", "menuGrl/lasnoticias", "menuGrl/losfinder", "ajustes"}) {
        ASSERT_TRUE(toco(control));
        advance(600);
    }
    EXPECT_TRUE(audio().played().isEmpty());
}

TEST_F(Navegacion, APageOpenDuringASectionChangeIsClosedFirst) {
    const struct {
        const char *control;
        const char *pantalla;
    } casos[] = {
        {"menuGrl/losfinder", "inicioDF"}, {"menuGrl/lasnoticias", "inicioDis"}, {"ajustes", "ajustes"}};
    entro("mitos");
    // A key that is neither "defecto" nor one of the expected ones, so the checks of the first
    // round cannot pass on a leftover value.
    Main::_pantalla = "mitosMenu";
    for (const auto &c : casos) {
        SCOPED_TRACE(c.control);
        const auto visor = abroVisor();
        ASSERT_TRUE(toco(c.control));
        EXPECT_EQ(visor->finales, 1);
        EXPECT_FALSE(Main::_urlExterna->contains(visor.get()));
        EXPECT_FALSE(Main::_urlExterna->visible());
        // Ending the viewer gives back the old key, so it has to happen before the change sets
        // "defecto". In the reverse order the old key would still stand here.
        EXPECT_EQ(Main::_pantalla, "defecto");
        advance(600);
        EXPECT_EQ(Main::_pantalla, c.pantalla);
    }
    EXPECT_EQ(logLines().filter("Cierro URL Externa").size(), 3);
}

TEST_F(Navegacion, ThePageLayerHasItsLoadingTextAndCloseControl) {
    entro("discovery");
    const auto capa = Main::_urlExterna;
    // The layer's own three: the back button, the loading text and the close control. A viewer
    // comes as a fourth child and must be the one taken away.
    ASSERT_EQ(capa->numChildren(), 3);
    EXPECT_FALSE(capa->getChildByName("atrasURL")->visible()) << "shown by a viewer with history only";
    const auto cargando = capa->getChildByName("txtCargandoExt");
    ASSERT_TRUE(cargando);
    EXPECT_NEAR(cargando->x() + cargando->width() / 2, Main::anchoSeccion / 2, 1);
    EXPECT_EQ(Main::_arrayRutaXml.count("otrosTextos.cargando"), 1);
    EXPECT_TRUE(Main::_elementosInformacion->getChildByName("btnCerrarURL"));

    Main::_pantalla = "inicioDis";
    const auto visor = abroVisor();
    ASSERT_TRUE(tap("main/urlExterna/cerrarURL"));
    EXPECT_EQ(visor->finales, 1);
    EXPECT_EQ(capa->numChildren(), 3);
    EXPECT_FALSE(capa->visible());
    EXPECT_EQ(Main::_pantalla, "inicioDis");

    // With the viewer gone, child 0 is one of the layer's own again, and this call must not take
    // it for a viewer.
    Main::_funciones->checkUrlExtActiva();
    EXPECT_EQ(capa->numChildren(), 3) << "without a viewer the frame stays whole";
}

TEST_F(Navegacion, TheCountdownLayerCoversTheSectionHidden) {
    entro("mitos");
    const auto contador = Main::_funciones->_contador;
    ASSERT_TRUE(contador);
    EXPECT_FALSE(contador->visible());
    // It belongs to the myths section: it hides with it and never shows over another screen.
    EXPECT_EQ(contador->parent(), Main::_mitos.get());
    EXPECT_NEAR(contador->width(), Main::anchoSeccion, 1e-6);
    EXPECT_NEAR(contador->height(), Main::alto, 1e-6);
    for (const char *nombre : {"num3", "num2", "num1"}) {
        const auto numeral = contador->getChildByName(nombre);
        ASSERT_TRUE(numeral) << nombre;
        EXPECT_FALSE(numeral->visible());
        // Each numeral is centred by its own width, since the three need not be equally wide.
        EXPECT_NEAR(numeral->x() + numeral->width() / 2, Main::anchoSeccion / 2, 1e-6);
    }
}

// Each control of the myths menu, tapped, sets its mode (the start mode is "juega").
class NavegacionModos : public Navegacion,
                        public ::testing::WithParamInterface<std::pair<const char *, const char *>> {};

TEST_P(NavegacionModos, TheMythsMenuNamesSetTheMode) {
    const auto [control, modo] = GetParam();
    entro("mitos");
    const QString submenu = "main/contenedor/contenido/mitos/submenuMitos/";
    ASSERT_TRUE(tap(throughScroll(submenu + "expMitos/?/contenidoExplicacion/cerrarExplicacionMitos")));
    advance(600);
    // The start mode is already "juega", so without clearing it the second case would pass even if
    // the tap did nothing.
    Main::tipoMitos.clear();
    ASSERT_TRUE(tap(submenu + control));
    EXPECT_EQ(Main::tipoMitos, modo);
    EXPECT_TRUE(logged(QString("menu:  ") + control));
}

// The generator names each case after its mode; gtest accepts letters, digits and underscores
// there, which rules out passing on a path.
INSTANTIATE_TEST_SUITE_P(Modos, NavegacionModos,
                         ::testing::Values(std::pair{"descubreMitos", "descubre"},
                                           std::pair{"juegaMitos", "juega"}),
                         [](const auto &caso) { return std::string(caso.param.second); });

class NavegacionScreens : public Navegacion, public ::testing::WithParamInterface<QSize> {};

TEST_P(NavegacionScreens, LeftBarOverAnEmptySection) {
    const QSize tam = GetParam();
    entro("mitos", tam);
    shot(QString("barra_seccion_vacia_%1x%2.png").arg(tam.width()).arg(tam.height()));
    const QStringList controles{
        "menuGrl/losmitos", "menuGrl/losfinder", "menuGrl/lasnoticias", "ajustes", "info", "siglas"};
    for (qsizetype i = 0; i < controles.size(); ++i) {
        EXPECT_TRUE(onScreen("main/contenedor/menu/" + controles[i]));
        // Starting at i + 1 compares each pair once and no control with itself: six controls make
        // 15 pairs.
        for (qsizetype j = i + 1; j < controles.size(); ++j)
            EXPECT_TRUE(
                apart("main/contenedor/menu/" + controles[i], "main/contenedor/menu/" + controles[j]));
    }
    // Every control stands on the bar, left of the section.
    for (const QString &control : controles)
        EXPECT_LE(find("main/contenedor/menu/" + control)->bounds(stage().get()).right(), Main::posX + 1);
}

// Both are 4:3, the second with exactly twice the pixels each way, so the bar is checked at two
// scales of one shape.
INSTANTIATE_TEST_SUITE_P(Sizes, NavegacionScreens, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

} // namespace
