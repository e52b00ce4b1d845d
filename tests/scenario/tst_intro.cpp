/*
 * Starts the app offline, brings it to its intro and checks the language panel, the labels, the
 * theme music, the section buttons and the layout. The Intro fixture does the driving: it reaches
 * the intro at a given size, taps a language and waits until the log shows one more loaded
 * document. Results are read from Main's static state, from the log and from the audio engine's
 * record of what was played. The tests on when the theme starts run frames and drawing by hand,
 * because there the order of those steps is what counts.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>

namespace {

const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";

// The app started offline on the shipped content, driven up to its intro screen.
class Intro : public AppFixture {
protected:
    // The stage gets its size before the app starts on it.
    void llegoAIntro(QSize tam = defaultStageSize) {
        if (tam != defaultStageSize) resetStage(tam);
        ASSERT_TRUE(startToIntro());
    }

    // Taps a language button and waits for its document to be in use.
    void eligoIdioma(int i) {
        // Counts the loads instead of looking for the line, because a line left by an earlier
        // choice would end the wait at once.
        const qsizetype antes = cargasIdioma();
        ASSERT_TRUE(tap(QString("main/intro/menuIdiomas/listaIdiomas/idioma_%1").arg(i)));
        ASSERT_TRUE(pumpUntil([&] { return cargasIdioma() > antes; }));
    }

    qsizetype cargasIdioma() const { return logLines().filter("Idioma cargado: ").size(); }

    // Reads the label the child sees, not the document. The button's child at index 2 is the
    // label's container, and the casts are unchecked, so this depends on the order in which the
    // button is built.
    static QString etiqueta(const QString &boton) {
        const auto caja = std::static_pointer_cast<Container>(Main::_funciones->menus->getChildByName(boton));
        const auto texto = std::static_pointer_cast<Container>(caja->getChildAt(2));
        return std::static_pointer_cast<TextField>(texto->getChildByName("texto"))->plainText();
    }

    // Counts starts, so a theme stopped and started again gives 2 even if it is playing now.
    int vecesTema() const { return int(audio().played().filter(tema).size()); }
};

TEST_F(Intro, HidesTheLoadingScreenAndListsTheLanguagesTopToBottom) {
    llegoAIntro();
    EXPECT_FALSE(Main::_cargando->visible());
    const auto lista = findAs<Container>("main/intro/menuIdiomas/listaIdiomas");
    ASSERT_TRUE(lista);
    const QList<XmlNode> entradas = Main::XmlExterno->select("idiomas/urlIdioma");
    ASSERT_EQ(entradas.size(), 4);
    ASSERT_EQ(lista->numChildren(), 4);
    // Begins below zero so that a first button at y 0 passes; from then on each must lie strictly
    // lower than the one before.
    double yAnterior = -1;
    for (int i = 0; i < 4; ++i) {
        const auto boton = std::static_pointer_cast<Container>(lista->getChildAt(i));
        EXPECT_EQ(boton->name(), QString("idioma_%1").arg(i));
        EXPECT_GT(boton->y(), yAnterior);
        yAnterior = boton->y();
        const auto texto = std::static_pointer_cast<Container>(boton->getChildAt(0));
        EXPECT_EQ(std::static_pointer_cast<TextField>(texto->getChildByName("texto"))->plainText(),
                  entradas[i].attribute("nombre"));
    }
    // The last child is drawn on top of its siblings.
    EXPECT_EQ(Main::_intro->getChildAt(Main::_intro->numChildren() - 1), Main::_menuIdiomas)
        << "the panel lies over the intro";
}

TEST_F(Intro, ChoosingTheLanguageInUseStillReloadsRefillsAndRemovesThePanel) {
    llegoAIntro();
    const QString antes = etiqueta("mitos");
    // Holding the old document keeps it alive, so a new one cannot get the same address and look
    // like the old.
    const auto documento = Main::XmlExterno;
    eligoIdioma(0);
    EXPECT_TRUE(logged("Idioma cargado: 0"));
    EXPECT_NE(Main::XmlExterno, documento) << "the document is read again";
    EXPECT_TRUE(logged("idioma visible 0"));
    EXPECT_EQ(etiqueta("mitos"), antes);
    // The panel is still there when the document has loaded and goes only after its transition.
    EXPECT_TRUE(Main::_menuIdiomas->visible());
    advance(600);
    EXPECT_FALSE(Main::_menuIdiomas->visible());
}

TEST_F(Intro, AChoiceSwitchesEveryTextAndASecondTapWhileLoadingDoesNothing) {
    llegoAIntro();
    // Both taps come before any load has finished. One load and language 1 then show that the
    // second tap was ignored, although tap() itself reports that it landed.
    ASSERT_TRUE(tap("main/intro/menuIdiomas/listaIdiomas/idioma_1"));
    EXPECT_TRUE(tap("main/intro/menuIdiomas/listaIdiomas/idioma_2"))
        << "the tap lands, on an untouchable list";
    ASSERT_TRUE(pumpUntil([this] { return cargasIdioma() > 0; }));
    EXPECT_EQ(cargasIdioma(), 1);
    EXPECT_DOUBLE_EQ(Main::idioma, 1);
    // The label has to match the new document and also differ from the Spanish one; the first
    // check alone would pass if the language had never changed.
    EXPECT_EQ(etiqueta("mitos"), Main::XmlExterno->text("menu/btnMitos/nombre"));
    EXPECT_EQ(Main::XmlExterno->text("idiomas/urlIdioma[1]/@ext"), "en");
    EXPECT_NE(etiqueta("mitos"), "Mitos y verdades");
    advance(1100);
    EXPECT_FALSE(Main::_menuIdiomas->visible());
    EXPECT_TRUE(tap("main/intro/menus/discovery")) << "the section row still works";
}

TEST_F(Intro, TheThemeStartsOnceAndNotAgainOnALanguageChange) {
    llegoAIntro();
    EXPECT_EQ(vecesTema(), 1);
    EXPECT_TRUE(audio().isPlaying(tema));
    eligoIdioma(2);
    advance(1100);
    EXPECT_EQ(vecesTema(), 1);
    EXPECT_TRUE(audio().isPlaying(tema));
}

// The theme needs two things: the intro's pictures have arrived, and a drawing made after that. It
// then starts in the next frame. Each step below adds one of these and checks that the music is
// still silent until the last is met.
TEST_F(Intro, TheThemeStartsAfterTheIntroIsDrawnWithItsPictures) {
    ASSERT_TRUE(startInWindowToIntro());
    EXPECT_EQ(Main::_funciones->musicaActual(), "") << "the intro is built, its first frame not yet run";
    EXPECT_TRUE(audio().played().isEmpty());
    frame();
    stage()->snapshot();
    frame();
    EXPECT_EQ(Main::_funciones->musicaActual(), "") << "drawn, but its pictures are still on their way";
    ASSERT_TRUE(waitForPictures());
    frame();
    EXPECT_EQ(Main::_funciones->musicaActual(), "") << "the pictures have arrived but are not drawn yet";
    stage()->snapshot();
    frame();
    EXPECT_EQ(vecesTema(), 1);
    EXPECT_TRUE(audio().isPlaying(tema));
}

TEST_F(Intro, AnIntroLeftBeforeItsFirstFrameNeverStartsTheTheme) {
    ASSERT_TRUE(startInWindowToIntro());
    // Leaves the intro before any frame has run. The steps that start the theme in the test above
    // then follow, and must start nothing.
    ASSERT_TRUE(tap("main/intro/menus/dinofinder"));
    // The intro's pictures arrive and are drawn while it fades out: only its being left keeps the
    // theme from starting.
    ASSERT_TRUE(waitForPictures());
    frame();
    stage()->snapshot();
    frame();
    advance(1100);
    EXPECT_EQ(vecesTema(), 0);
    EXPECT_TRUE(audio().played().isEmpty());
}

// A section button waits for its press's own release: a touch lost on it runs nothing, not even at
// a later release of another finger, and the button shows its normal picture again.
TEST_F(Intro, ATouchLostOnASectionButtonRunsNothing) {
    llegoAIntro();
    const auto boton = findAs<Container>("main/intro/menus/mitos");
    ASSERT_TRUE(boton);
    const QPointF centro = boton->bounds(stage().get()).center();
    // The press carries pointer 5, and the cancel below ends that same pointer. The later press
    // and release use pointer 6 away from the button, which must not complete the lost touch.
    press(centro, 5);
    EXPECT_TRUE(boton->getChildByName("activo")->visible());
    stage()->pointerCancel(5);
    EXPECT_TRUE(boton->getChildByName("normal")->visible());
    EXPECT_FALSE(boton->getChildByName("activo")->visible());
    press({5, 5}, 6);
    release({5, 5}, 6);
    advance(1100);
    EXPECT_FALSE(logged("menu:  mitos"));
    EXPECT_TRUE(Main::_intro->visible());
}

TEST_F(Intro, WithSoundOffTheIntroIsSilent) {
    startApp([] { Main::_isSoundGeneral = false; });
    ASSERT_TRUE(pumpUntil([this] { return logged("Contenido Final"); }, 15000));
    // The theme is still chosen as the current music with sound off; it is only not played.
    EXPECT_EQ(Main::_funciones->musicaActual(), tema);
    EXPECT_TRUE(audio().played().isEmpty());
}

TEST_F(Intro, On960x640ThePanelIsHalfTheScreenAndTheRowSlidesUpOnAChoice) {
    llegoAIntro({960, 640});
    // The factor is the smaller of the two ratios: 640 / 1536 = 0.416667 against 960 / 2048 =
    // 0.46875.
    ASSERT_NEAR(Main::factor, 0.416667, 1e-6);
    const auto panel = Main::_menuIdiomas;
    EXPECT_NEAR(panel->width(), 480, 1.5);
    EXPECT_NEAR(panel->x(), 240, 0.5);
    EXPECT_NEAR(panel->y(), (640 - panel->height()) / 2, 1);

    const auto fila = Main::_funciones->menus;
    EXPECT_NEAR(fila->x(), (960 - fila->width()) / 2, 0.5);
    EXPECT_NEAR(fila->y() + fila->height() * 0.85, 640, 0.5) << "15 % of the row below the bottom edge";
    const auto logo = Main::_funciones->imgLogo;
    // The logo is 563 * 0.416667 = 234.6 wide, so centring puts it at x 362.7. Its top lies 66.25
    // + 15 = 81.25 above the row.
    EXPECT_NEAR(logo->x(), (960 - 563 * Main::factor) / 2, 0.5);
    EXPECT_NEAR(logo->y(), fila->y() - (159 * Main::factor + 15), 0.5);
    EXPECT_NEAR(Main::_funciones->imgFondo->y(), -200, 1e-9);

    ASSERT_TRUE(tap("main/intro/menuIdiomas/listaIdiomas/idioma_3"));
    advance(1000);
    // After the choice the row stands at 384 + 66.25 + 30 = 480.25, with the logo's top at 384.
    // The background, 720 high at this width, is centred at (640 - 720) / 2 = -40.
    EXPECT_NEAR(fila->y(), 384 + 159 * Main::factor + 30, 0.01);
    EXPECT_NEAR(logo->y(), 384, 0.01);
    EXPECT_NEAR(Main::_funciones->imgFondo->y(), (640 - 1536 * 960.0 / 2048) / 2, 0.01);
}

// Going on without a choice must not count as one: no language is loaded, the labels stay, and
// primeraVezIdi remains set.
TEST_F(Intro, ASectionPressedBeforeAnyLanguageKeepsLanguageZero) {
    llegoAIntro();
    const QString antes = etiqueta("mitos");
    ASSERT_TRUE(tap("main/intro/menus/mitos"));
    EXPECT_TRUE(logged("menu:  mitos"));
    EXPECT_EQ(Main::seccionActual, "mitos");
    advance(1100);
    EXPECT_FALSE(Main::_intro->visible()) << "the panel leaves with the intro";
    EXPECT_DOUBLE_EQ(Main::idioma, 0);
    EXPECT_EQ(etiqueta("mitos"), antes);
    EXPECT_FALSE(logged("idioma visible 0"));
    EXPECT_TRUE(Main::primeraVezIdi);
}

// Takes over the Intro helpers and runs once for each screen size listed at the end.
class IntroScreens : public Intro, public ::testing::WithParamInterface<QSize> {};

TEST_P(IntroScreens, PanelAndChoice) {
    const QSize tam = GetParam();
    llegoAIntro(tam);
    const QString sufijo = QString("%1x%2.png").arg(tam.width()).arg(tam.height());
    advance(600);
    shot("intro_idiomas_" + sufijo);
    const QString idiomas = "main/intro/menuIdiomas/listaIdiomas/idioma_%1";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(onScreen(idiomas.arg(i)));
    // The buttons form one column, so comparing each with the next is enough.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(apart(idiomas.arg(i), idiomas.arg(i + 1)));
    eligoIdioma(1);
    advance(1100);
    shot("intro_elegido_" + sufijo);
    const QStringList secciones{"main/intro/menus/mitos", "main/intro/menus/dinofinder",
                                "main/intro/menus/discovery"};
    for (const QString &seccion : secciones)
        EXPECT_TRUE(onScreen(seccion));
    EXPECT_TRUE(apart(secciones[0], secciones[1]));
    EXPECT_TRUE(apart(secciones[1], secciones[2]));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IntroScreens, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

} // namespace
