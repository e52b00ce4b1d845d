/*
 * Drives the running app through its credits layer and checks where the layer stands, how it
 * fades, what music it plays and how its text scrolls. A test enters a section through entro,
 * which can change the stage size, the start settings or the parsed content before the panel is
 * built. It then taps the logo, which opens or closes the layer, or the cross inside the panel,
 * which closes it. Results are read from the statics of Main and from the audio engine's record of
 * sounds. A fade ends within advance(600), while advance(200) stops inside one, so the order of
 * taps and waits decides what a test sees.
 */
#include "Main.h"
#include "components/CargarImagenURL.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "platform/ui/TouchScroller.h"
#include "platform/xml/Xml.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

#include <QFile>

namespace {

// Both paths are matched against the audio engine's record, so they have to be the ones the app
// itself plays.
const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
const QString musica = "sonidos/CREDITOS.mp3";

// The app in a section, its credits layer built and closed.
class Creditos : public AppFixture {
protected:
    // `antes` runs once the start has read its content, before the intro is left.
    void entro(const QString &boton, QSize tam = defaultStageSize, const std::function<void()> &antes = {},
               const std::function<void()> &alArrancar = {}) {
        // The stage is resized before the app starts, so the layout is built for this size from
        // the outset.
        if (tam != defaultStageSize) resetStage(tam);
        // alArrancar belongs to the start itself, early enough to turn the sound off before the
        // intro's theme plays. What antes does would come too late for that, since the intro is
        // already reached.
        ASSERT_TRUE(startToIntro(alArrancar));
        if (antes) antes();
        ASSERT_TRUE(tap("main/intro/menus/" + boton));
        advance(1100);
        ASSERT_TRUE(waitForPictures());
    }

    // In the myths section, with a body twelve times its length: taller than any panel.
    void entroConCuerpoLargo() {
        entro("mitos", defaultStageSize, [] {
            // The change has to reach the shared document through cuerpo, because the panel is
            // built later from Main::XmlExterno.
            XmlNode cuerpo = Main::XmlExterno->at("creditos/texto[1]");
            cuerpo.setText(cuerpo.text().repeated(12));
        });
    }
    ::testing::AssertionResult logo() { return tap("main/contenedor/menu/siglas"); }
    // The panel's content lies in a scroll window when it is taller than the panel.
    QString rutaContenido() const {
        // The path is worked out again at each call, by looking for the scroll window in the tree.
        // It therefore needs a panel that is already built, so call it after entro.
        const QString panel = "main/creditos/panelCreditos/";
        return panel + (find(panel + "elscroll") ? "elscroll/contenidoCreditos/" : "contenidoCreditos/");
    }
    ::testing::AssertionResult cierre() { return tap(rutaContenido() + "cerrarCreditos"); }
    // Counts starts over the whole run, not what is playing now: a sound stopped and started again
    // gives 2. The filter matches part of a path.
    int veces(const QString &sonido) const { return int(audio().played().filter(sonido).size()); }
};

TEST_F(Creditos, ThePanelFollowsItsDesign) {
    entro("mitos");
    const double m = Main::margen, f = Main::factor;
    // Two margins stay free on either side of the section. With posX 100, ancho 1000 and margen 20
    // the panel is 1000 - 100 - 80 = 820 wide.
    const double ancho = Main::ancho - Main::posX - 4 * m;
    const auto capa = Main::_creditos;
    EXPECT_FALSE(capa->visible());
    EXPECT_DOUBLE_EQ(capa->alpha(), 0);
    EXPECT_DOUBLE_EQ(capa->x(), Main::posX);
    const auto panel = findAs<Sprite>("main/creditos/panelCreditos");
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->x(), 2 * m);
    EXPECT_DOUBLE_EQ(panel->y(), 2 * m);
    EXPECT_NEAR(panel->graphics().bounds().width(), ancho, 1.5);
    EXPECT_NEAR(panel->graphics().bounds().height(), Main::alto - 4 * m, 1.5);

    const auto cerrar = find(rutaContenido() + "cerrarCreditos");
    ASSERT_TRUE(cerrar);
    // The cross is 39 * f wide and ends half a margin before the panel's right edge. With a panel
    // of 820, f 1 and m 20 it starts at 820 - 49 = 771.
    EXPECT_DOUBLE_EQ(cerrar->x(), ancho - (39 * f + m / 2));
    EXPECT_DOUBLE_EQ(cerrar->y(), m / 2);
    EXPECT_NEAR(cerrar->width(), 78, 1e-6) << "a touch square of fixed size";

    // The hint hangs in another layer, so its place is the sum of the offsets of the credits
    // layer, the panel and the cross, plus half the width of the cross to stand under its middle.
    const auto pista = Main::_elementosInformacion->getChildByName("btnInfoCerrarExpl");
    ASSERT_TRUE(pista);
    EXPECT_DOUBLE_EQ(pista->x(), Main::posX + 2 * m + cerrar->x() + 39 * f / 2) << "below the cross";
    EXPECT_DOUBLE_EQ(pista->y(), 2 * m + cerrar->y() + 39 * f);
    EXPECT_EQ(Main::_arrayRutaXml.count("creditos.texto[0]"), 1);
    EXPECT_EQ(Main::_arrayRutaXml.count("creditos.texto[1]"), 1);
}

// Opening shows the layer at once and then raises its alpha. Closing lowers the alpha first and
// hides the layer at the end, which is why visible() is read both before and after the closing
// wait.
TEST_F(Creditos, TheLogoShowsThemOverTheSectionAndHidesThemAgain) {
    entro("discovery");
    ASSERT_TRUE(logo());
    EXPECT_TRUE(Main::_creditos->visible());
    advance(600);
    EXPECT_DOUBLE_EQ(Main::_creditos->alpha(), 1);
    EXPECT_TRUE(Main::_noticias->visible()) << "the section stays beneath";
    // The key of the current screen stays that of the section, since the credits lie over it
    // without replacing it.
    EXPECT_EQ(Main::_pantalla, "inicioDis");
    ASSERT_TRUE(logo()) << "the left bar stays usable";
    EXPECT_TRUE(Main::_creditos->visible()) << "visible until the fade has ended";
    advance(600);
    EXPECT_FALSE(Main::_creditos->visible());
    EXPECT_DOUBLE_EQ(Main::_creditos->alpha(), 0);
}

// A section change swaps what lies beneath the layer, so the cross has to work over a section
// other than the one the credits were opened from.
TEST_F(Creditos, ASectionChangeLeavesThemOpenAndTheirCloseButtonClosesThem) {
    entro("mitos");
    ASSERT_TRUE(logo());
    advance(600);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(600);
    EXPECT_TRUE(Main::_dinof->visible());
    EXPECT_TRUE(Main::_creditos->visible());
    ASSERT_TRUE(cierre());
    advance(600);
    EXPECT_FALSE(Main::_creditos->visible());
}

TEST_F(Creditos, WithMusicPlayingTheyPlayTheirOwnAndBringThePreviousBackFromItsStart) {
    entro("mitos");
    ASSERT_TRUE(audio().isPlaying(tema));
    ASSERT_TRUE(logo());
    // The credits music starts with the tap, while the theme is still fading, so for a moment both
    // sound.
    EXPECT_TRUE(audio().isPlaying(musica));
    advance(600);
    EXPECT_FALSE(audio().isPlaying(tema)) << "the theme fades out";
    EXPECT_TRUE(audio().isPlaying(musica)) << "keeping the credits music";
    // This flag and the name beside it are what closing relies on to know which sound to start
    // again.
    EXPECT_TRUE(Main::_funciones->isSonidoOld);
    EXPECT_EQ(Main::_funciones->sonidoAnterior, tema);

    ASSERT_TRUE(cierre());
    EXPECT_EQ(veces(tema), 1) << "the theme comes back when the layer has faded";
    advance(600);
    EXPECT_FALSE(audio().isPlaying(musica));
    EXPECT_TRUE(audio().isPlaying(tema));
    EXPECT_EQ(veces(tema), 2) << "a new player, from the start";
}

// The theme started once, in the intro, and is silent by the time the logo is tapped. The flag
// then stays false, and the final count of 1 shows that closing did not start the theme again.
TEST_F(Creditos, WithNoMusicPlayingClosingStartsNothing) {
    entro("dinofinder");
    advance(600);
    ASSERT_TRUE(audio().playing().empty());
    ASSERT_TRUE(logo());
    advance(600);
    EXPECT_TRUE(audio().isPlaying(musica));
    EXPECT_FALSE(Main::_funciones->isSonidoOld);
    ASSERT_TRUE(logo());
    advance(600);
    EXPECT_TRUE(audio().playing().empty());
    EXPECT_EQ(veces(tema), 1);
}

TEST_F(Creditos, WithNoMusicMadeYetTheyLogIt) {
    // An intro shown in a window and left before its first frame never starts its theme.
    ASSERT_TRUE(startInWindowToIntro());
    ASSERT_TRUE(tap("main/intro/menus/mitos"));
    advance(1100);
    ASSERT_TRUE(waitForPictures());
    // An empty name means that no music exists yet in this run. The check makes sure the logo tap
    // meets that state, which is what leads to the log line.
    ASSERT_EQ(Main::_funciones->musicaActual(), "");
    ASSERT_TRUE(logo());
    EXPECT_TRUE(logged("No hay sonido"));
    advance(600);
    ASSERT_TRUE(logo());
    advance(600);
    EXPECT_TRUE(audio().playing().empty()) << "the credits music went and nothing came back";
    EXPECT_EQ(veces(tema), 0);
}

TEST_F(Creditos, WithSoundOffTheyAreSilent) {
    entro("mitos", defaultStageSize, {}, [] { Main::_isSoundGeneral = false; });
    // The first pass opens the layer and the second closes it, so both the credits music and the
    // return of the earlier one get their chance to sound.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(logo());
        advance(600);
    }
    EXPECT_FALSE(Main::_creditos->visible());
    EXPECT_TRUE(audio().played().isEmpty());
}

TEST_F(Creditos, ATapWhileTheLayerFadesIsIgnored) {
    entro("mitos");
    ASSERT_TRUE(logo());
    // The waits of 200 and 400 add up to one fade counted from the first tap. Had the second tap
    // reversed or restarted the fade, alpha would not be 1 here.
    advance(200);
    ASSERT_TRUE(logo());
    advance(400);
    EXPECT_TRUE(Main::_creditos->visible());
    EXPECT_DOUBLE_EQ(Main::_creditos->alpha(), 1);
    EXPECT_EQ(veces(musica), 1);

    ASSERT_TRUE(cierre());
    advance(200);
    // Both ways of closing are tried during the closing fade. Either one, if obeyed, would reopen
    // the layer or bring the theme back a second time.
    ASSERT_TRUE(logo());
    ASSERT_TRUE(cierre());
    advance(400);
    EXPECT_FALSE(Main::_creditos->visible());
    EXPECT_EQ(veces(tema), 2) << "the music comes back once";
    EXPECT_EQ(veces(musica), 1);

    ASSERT_TRUE(logo()) << "after the fade a tap works again";
    EXPECT_EQ(veces(musica), 2);
}

TEST_F(Creditos, ABodyTallerThanThePanelScrollsWithItsCloseButton) {
    entroConCuerpoLargo();
    const auto scroll = findAs<TouchScroller>("main/creditos/panelCreditos/elscroll");
    ASSERT_TRUE(scroll);
    // The window is the panel's height less half a margin: with alto 768 and margen 20, 768 - 80 -
    // 10 = 678.
    EXPECT_NEAR(scroll->windowHeight(), Main::alto - 4 * Main::margen - Main::margen / 2, 1e-6);
    const auto contenido = std::static_pointer_cast<Container>(scroll->content());
    EXPECT_EQ(contenido->name(), "contenidoCreditos");
    const auto cerrar = contenido->getChildByName("cerrarCreditos");
    ASSERT_TRUE(cerrar);

    ASSERT_TRUE(logo());
    advance(600);
    // Measured on the stage, because scrolling moves the content as a whole and leaves the cross's
    // own y inside it unchanged.
    const double antes = cerrar->bounds(stage().get()).top();
    const QPointF centro = scroll->bounds(stage().get()).center();
    drag(centro, centro - QPointF(0, 200));
    advance(1100);
    EXPECT_GT(scroll->position(), 0);
    EXPECT_LT(cerrar->bounds(stage().get()).top(), antes) << "the close button scrolls with the text";
}

TEST_F(Creditos, TheyOpenAtTheirStartEachTime) {
    entroConCuerpoLargo();
    const auto scroll = findAs<TouchScroller>("main/creditos/panelCreditos/elscroll");
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(logo());
    advance(600);
    scroll->scrollTo(scroll->maxPosition());
    ASSERT_GT(scroll->position(), 0);
    EXPECT_FALSE(cierre()) << "scrolled to the end, the close control is out of view";
    // The logo closes the layer here, since the cross has scrolled out of reach. The position is
    // read again after the reopening, so a reset at either moment satisfies the test.
    ASSERT_TRUE(logo());
    advance(600);
    ASSERT_FALSE(Main::_creditos->visible());
    ASSERT_TRUE(logo());
    advance(600);
    EXPECT_EQ(scroll->position(), 0);
    EXPECT_TRUE(cierre()) << "reopened, the close control is in view and takes the tap";
    advance(600);
    EXPECT_FALSE(Main::_creditos->visible());
}

TEST_F(Creditos, ABodyThatFitsShowsWithoutAScrollWindow) {
    entro("mitos", defaultStageSize,
          [] { Main::XmlExterno->at("creditos/texto[1]").setText("Hecha con cariño."); });
    EXPECT_FALSE(find("main/creditos/panelCreditos/elscroll"));
    const auto contenido = find("main/creditos/panelCreditos/contenidoCreditos");
    ASSERT_TRUE(contenido);
    const auto foto = std::static_pointer_cast<Container>(contenido)->getChildByName("imagenCreditos");
    ASSERT_TRUE(foto);
    // The picture and a gap of half a margin to its right are centred as one block. In a panel of
    // 820 with margen 20, a picture 200 wide stands at 410 - 105 = 305.
    EXPECT_NEAR(foto->x() + (foto->width() + Main::margen / 2) / 2,
                (Main::ancho - Main::posX - 4 * Main::margen) / 2, 0.5);
}

class CreditosScreens : public Creditos, public ::testing::WithParamInterface<QSize> {};

TEST_P(CreditosScreens, OverTheSection) {
    const QSize tam = GetParam();
    entro("mitos", tam);
    ASSERT_TRUE(logo());
    advance(600);
    // Taken before the checks, so a failing run leaves its picture too.
    shot(QString("creditos_%1x%2.png").arg(tam.width()).arg(tam.height()));
    EXPECT_TRUE(onScreen("main/creditos/panelCreditos"));
    EXPECT_TRUE(onScreen(rutaContenido() + "cerrarCreditos"));
    // The panel's frame stands over the section with equal margins, the close control inside it.
    const auto panel = findAs<Sprite>("main/creditos/panelCreditos");
    // The drawn bounds are in the panel's own coordinates; adding the stage position of its origin
    // makes them comparable with Main::posX and Main::ancho.
    const QRectF marco = panel->graphics().bounds().translated(panel->localToGlobal(QPointF(0, 0)));
    // The left margin counts from posX, where the section begins, and not from the stage's edge.
    // With posX 100, ancho 1000 and margen 20 the frame runs from 140 to 960, which leaves 40 on
    // both sides.
    EXPECT_NEAR(marco.left() - Main::posX, Main::ancho - marco.right(), 2);
    EXPECT_NEAR(marco.top(), Main::alto - marco.bottom(), 2);
    EXPECT_TRUE(marco.contains(find(rutaContenido() + "cerrarCreditos")->bounds(stage().get()).center()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CreditosScreens, ::testing::Values(QSize(1024, 768), QSize(2048, 1536)));

} // namespace
