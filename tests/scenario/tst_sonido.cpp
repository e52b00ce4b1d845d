/*
 * Taps the two buttons of the sound panel in a started app and checks what happens to the music,
 * with an engine that records calls in place of playing them. The fixture builds the panel through
 * funciones, puts it on the stage and reaches its buttons by path. Music is started through the
 * same funciones object, which also keeps the track to bring back when sound returns. The
 * parameterised cases go through the states the music can be in when sound is turned off.
 */
#include "Main.h"
#include "includes/funciones.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/scene/Stage.h"
#include "support/AppFixture.h"
#include "support/TestHttpServer.h"

namespace {

const QString creditos = "sonidos/CREDITOS.mp3";
const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
const QString contador = "sonidos/contador.mp3";

// The settings' sound panel on the stage of a started app, with the recording engine.
class SoundPanel : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Installed before the app starts, so sounds of the start-up reach the recorder too.
        engine = &RecordingAudioEngine::install();
        startApp();
        fn = Main::_funciones.get();
        panel = fn->creoPanelSonido();
        // The paths used by find() and tap() begin with this name.
        panel->setName("panel");
        stage()->addChild(panel);
    }
    void TearDown() override {
        AppFixture::TearDown();
        // Cleared after the base teardown, so that the app can still reach the engine while it
        // closes, and later tests do not inherit it.
        AudioEngine::setInstance(nullptr);
    }
    // Each button has two faces, "a" for unselected and "b" for selected. Both are checked, so a
    // button showing both or neither counts as neither state.
    bool selected(const QString &button) const {
        return find("panel/" + button + "/b")->visible() && !find("panel/" + button + "/a")->visible();
    }
    bool unselected(const QString &button) const {
        return find("panel/" + button + "/a")->visible() && !find("panel/" + button + "/b")->visible();
    }
    // Counts the plays since the last clearCalls().
    int plays() const { return int(engine->played().size()); }

    RecordingAudioEngine *engine = nullptr;
    // Borrowed from Main, so it is valid only while the app is up.
    funciones *fn = nullptr;
    Ptr<Sprite> panel;
};

TEST_F(SoundPanel, StacksTheTwoButtonsAroundALineAndStartsWithSoundOn) {
    const auto on = find("panel/sonidoOn"), off = find("panel/sonidoOff");
    ASSERT_TRUE(on && off);
    const auto linea = panel->getChildAt(1);
    EXPECT_DOUBLE_EQ(on->width(), 209 * Main::factor);
    EXPECT_DOUBLE_EQ(on->y(), 0);
    EXPECT_DOUBLE_EQ(linea->width(), on->width());
    EXPECT_DOUBLE_EQ(linea->height(), 1);
    // With a button 60 high and a margin of 30 the line is at 90, and the second button at 90 + 1
    // + 30 = 121.
    EXPECT_DOUBLE_EQ(linea->y(), on->height() + Main::margen);
    EXPECT_DOUBLE_EQ(off->y(), linea->y() + 1 + Main::margen);
    EXPECT_TRUE(selected("sonidoOn"));
    EXPECT_TRUE(unselected("sonidoOff"));
}

TEST_F(SoundPanel, TheButtonsWorkAsRadioButtonsForTheSwitch) {
    ASSERT_TRUE(tap("panel/sonidoOff"));
    EXPECT_FALSE(Main::_isSoundGeneral);
    EXPECT_TRUE(selected("sonidoOff"));
    EXPECT_TRUE(unselected("sonidoOn"));
    EXPECT_TRUE(logged("Sonido Activo: false"));

    ASSERT_TRUE(tap("panel/sonidoOn"));
    EXPECT_TRUE(Main::_isSoundGeneral);
    EXPECT_TRUE(selected("sonidoOn"));
    EXPECT_TRUE(unselected("sonidoOff"));
    EXPECT_TRUE(logged("Sonido Activo: true"));
}

TEST_F(SoundPanel, SoundOnRestartsOnlyTheMusicThatWasPlayingWhenItWentOff) {
    fn->empiezoMusica(creditos);
    fn->tocoEfecto(contador);
    advance(600);
    ASSERT_TRUE(tap("panel/sonidoOff"));
    EXPECT_TRUE(engine->playing().empty());
    EXPECT_TRUE(fn->isSonidoOld);
    EXPECT_EQ(fn->sonidoAnterior, creditos);

    fn->empiezoMusica(tema);
    advance(600);
    // The two are the credits music and the effect, both from before the switch; the theme asked
    // for since then is not among them.
    EXPECT_EQ(plays(), 2) << "with sound off a new player plays nothing";

    // Empties the record, so what is counted next comes from the tap alone.
    engine->clearCalls();
    ASSERT_TRUE(tap("panel/sonidoOn"));
    ASSERT_EQ(engine->played().size(), 1);
    EXPECT_TRUE(engine->isPlaying(creditos));
    // The music returns silent and reaches 0.5 over the next 500 ms, so it does not burst in.
    EXPECT_EQ(engine->volume(engine->channelOf(creditos)), 0);
    EXPECT_EQ(fn->musicaActual(), creditos);
    advance(500);
    EXPECT_DOUBLE_EQ(engine->volume(engine->channelOf(creditos)), 0.5);
}

// What turning sound off remembers, by the state of the music slot.
struct MusicCase {
    const char *name;
    bool player;
    bool fadedOut;
    bool remembered;
};

class SoundPanelMusic : public SoundPanel, public testing::WithParamInterface<MusicCase> {};

TEST_P(SoundPanelMusic, SoundOnBringsBackOnlyMusicThatWasPlaying) {
    const MusicCase c = GetParam();
    if (c.player) fn->empiezoMusica(tema);
    if (c.fadedOut) fn->fundoMusica();
    // Lets the fade-out finish, so the FadedOut case meets music that has already ended.
    advance(600);
    ASSERT_TRUE(tap("panel/sonidoOff"));
    EXPECT_EQ(logged("No hay sonido"), !c.player);
    EXPECT_EQ(fn->isSonidoOld, c.remembered);
    engine->clearCalls();
    ASSERT_TRUE(tap("panel/sonidoOn"));
    EXPECT_EQ(engine->isPlaying(tema), c.remembered);
    // Nothing besides the remembered track may start, hence one play or none.
    EXPECT_EQ(plays(), c.remembered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPanelMusic,
                         testing::Values(MusicCase{"NoPlayer", false, false, false},
                                         MusicCase{"FadedOut", true, true, false},
                                         MusicCase{"Playing", true, false, true}),
                         [](const auto &caso) { return std::string(caso.param.name); });

TEST_F(SoundPanel, TappingTheStateAlreadyChosenChangesNothing) {
    fn->empiezoMusica(tema);
    ASSERT_TRUE(tap("panel/sonidoOn"));
    EXPECT_EQ(plays(), 1) << "no second copy of the music";

    ASSERT_TRUE(tap("panel/sonidoOff"));
    // Asked for while sound is off, so it must not replace the remembered theme when the second
    // tap comes.
    fn->empiezoMusica(creditos);
    ASSERT_TRUE(tap("panel/sonidoOff"));
    EXPECT_EQ(fn->sonidoAnterior, tema) << "a second tap keeps what the first remembered";
    EXPECT_TRUE(selected("sonidoOff"));
    ASSERT_TRUE(tap("panel/sonidoOn"));
    EXPECT_TRUE(engine->isPlaying(tema));
}

} // namespace
