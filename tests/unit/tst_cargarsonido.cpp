#include "Main.h"
#include "components/CargarSonido.h"
#include "platform/anim/Ticker.h"
#include "platform/media/RecordingAudioEngine.h"
#include "platform/store/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString tema = "sonidos/TEMA_PRINCIPAL.mp3";
const QString contador = "sonidos/contador.mp3";

class CargarSonidoTest : public testing::Test {
protected:
    void SetUp() override {
        Ticker::instance().setVirtual(true);
        Ticker::instance().reset();
        engine = &RecordingAudioEngine::install();
        Main::_isSoundGeneral = true;
        Main::storageUrl.clear();
        Main::logObserver = [this](const QString &line) { log << line; };
    }
    void TearDown() override {
        Ticker::instance().reset();
        AudioEngine::setInstance(nullptr);
        Main::logObserver = nullptr;
        Main::storageUrl.clear();
        Main::_isSoundGeneral = true;
    }
    void advance(double ms) { Ticker::instance().advance(ms); }
    // The volume of the newest channel sounding `path`, -1 when none sounds it.
    double volumeOf(const QString &path) const { return engine->volume(engine->channelOf(path)); }
    int plays() const { return int(engine->played().size()); }

    RecordingAudioEngine *engine = nullptr;
    QStringList log;
};

// The sections start their music only when the music slot is not playing: a sound that fails to
// decode must not hold that slot for good.
TEST_F(CargarSonidoTest, AFileThatFailsToPlayCountsAsNotPlayingAndDoesNotLoop) {
    const auto player = CargarSonido::crear(tema);
    ASSERT_TRUE(player->isPlayingSound());
    ASSERT_TRUE(engine->fail(engine->channelOf(tema), "no decoder"));
    EXPECT_FALSE(player->isPlayingSound());
    EXPECT_TRUE(log.contains("Sonido no reproducible: no decoder"));
    advance(2000);
    EXPECT_EQ(plays(), 1) << "not started again";
    EXPECT_FALSE(engine->isPlaying(tema));
}

TEST_F(CargarSonidoTest, StartsAtZeroAndFadesToHalfInHalfASecond) {
    const auto player = CargarSonido::crear(tema);
    EXPECT_TRUE(log.contains("cargar Sonido:" + tema));
    ASSERT_EQ(engine->played(), QStringList{Paths::installPath(tema)});
    EXPECT_EQ(volumeOf(tema), 0);
    EXPECT_TRUE(player->isPlayingSound());
    EXPECT_TRUE(player->isSoundFX);
    EXPECT_EQ(player->nombreSonidoAnterior(), tema);

    advance(250);
    EXPECT_GT(volumeOf(tema), 0);
    EXPECT_LT(volumeOf(tema), 0.5);
    advance(250);
    EXPECT_DOUBLE_EQ(volumeOf(tema), 0.5);
    advance(1000);
    EXPECT_DOUBLE_EQ(volumeOf(tema), 0.5);
}

// What the end of a playback leads to.
struct EndCase {
    const char *name;
    bool once;
    bool soundOnAtEnd;
    bool restarts;
};

class CargarSonidoEnd : public CargarSonidoTest, public testing::WithParamInterface<EndCase> {};

TEST_P(CargarSonidoEnd, RestartsOnlyALoopWhileSoundIsOn) {
    const EndCase c = GetParam();
    const auto player = CargarSonido::crear(tema, c.once);
    advance(600);
    Main::_isSoundGeneral = c.soundOnAtEnd;
    ASSERT_TRUE(engine->finish(engine->channelOf(tema)));
    EXPECT_EQ(engine->isPlaying(tema), c.restarts);
    EXPECT_EQ(plays(), c.restarts ? 2 : 1);
    if (!c.restarts) return;
    engine->clearCalls();
    advance(600);
    EXPECT_DOUBLE_EQ(volumeOf(tema), 0.5) << "a loop restarts at half volume at once";
    EXPECT_TRUE(engine->calls().empty()) << "and without a fade";
    EXPECT_TRUE(player->isPlayingSound());
    ASSERT_TRUE(engine->finish(engine->channelOf(tema)));
    EXPECT_TRUE(engine->isPlaying(tema)) << "every end of a loop restarts it";
}

INSTANTIATE_TEST_SUITE_P(Cases, CargarSonidoEnd,
                         testing::Values(EndCase{"Looped", false, true, true},
                                         EndCase{"Once", true, true, false},
                                         EndCase{"LoopedSoundOff", false, false, false}),
                         [](const auto &caso) { return std::string(caso.param.name); });

TEST_F(CargarSonidoTest, MadeWithSoundOffNothingPlaysNowOrLater) {
    Main::_isSoundGeneral = false;
    const auto player = CargarSonido::crear(tema);
    EXPECT_TRUE(log.contains("cargar Sonido:" + tema));
    EXPECT_FALSE(player->isPlayingSound());
    EXPECT_TRUE(player->isSoundFX);
    advance(1000);
    Main::_isSoundGeneral = true;
    player->sonidoPause(true);
    advance(1000);
    EXPECT_EQ(plays(), 0);
}

TEST_F(CargarSonidoTest, PauseStopsAndResumePlaysFromTheStartAtFullVolumeWithoutLooping) {
    const auto player = CargarSonido::crear(contador);
    advance(600);
    player->sonidoPause();
    EXPECT_FALSE(player->isPlayingSound());
    EXPECT_FALSE(engine->isPlaying(contador));

    player->sonidoPause(true);
    EXPECT_TRUE(player->isPlayingSound());
    EXPECT_EQ(plays(), 2);
    EXPECT_DOUBLE_EQ(volumeOf(contador), 1.0);
    ASSERT_TRUE(engine->finish(engine->channelOf(contador)));
    EXPECT_FALSE(engine->isPlaying(contador)) << "a resumed sound plays once";
}

TEST_F(CargarSonidoTest, ResumeWhilePlayingKeepsOneChannel) {
    const auto player = CargarSonido::crear(contador);
    player->sonidoPause(true);
    EXPECT_EQ(engine->playing().size(), 1u);
}

// Pausing and resuming are ignored while sound is off and after a fade-out.
TEST_F(CargarSonidoTest, PauseAndResumeDoNothingWhenSoundIsOffOrAfterAFadeOut) {
    const auto muted = CargarSonido::crear(contador);
    advance(600);
    Main::_isSoundGeneral = false;
    muted->sonidoPause();
    EXPECT_TRUE(muted->isPlayingSound());
    EXPECT_TRUE(engine->isPlaying(contador));
    Main::_isSoundGeneral = true;

    const auto faded = CargarSonido::crear(tema);
    faded->fuarasonido(true);
    advance(600);
    ASSERT_FALSE(faded->isSoundFX);
    faded->sonidoPause(true);
    EXPECT_FALSE(faded->isPlayingSound());
    EXPECT_FALSE(engine->isPlaying(tema));
}

TEST_F(CargarSonidoTest, FadeOutKeepingOthersStopsOnlyItsOwnChannel) {
    const auto music = CargarSonido::crear(tema);
    const auto effect = CargarSonido::crear(contador);
    advance(600);
    effect->fuarasonido(true);
    advance(250);
    EXPECT_GT(volumeOf(contador), 0);
    EXPECT_LT(volumeOf(contador), 0.5);
    EXPECT_TRUE(effect->isPlayingSound()) << "the flags change when the fade ends";
    advance(300);
    EXPECT_FALSE(engine->isPlaying(contador));
    EXPECT_FALSE(effect->isPlayingSound());
    EXPECT_FALSE(effect->isSoundFX);
    EXPECT_DOUBLE_EQ(volumeOf(tema), 0.5);
}

TEST_F(CargarSonidoTest, PlainFadeOutEndsWithEverySoundStopped) {
    const auto music = CargarSonido::crear(tema);
    advance(600);
    music->fuarasonido();
    advance(250);
    const auto effect = CargarSonido::crear(contador);
    EXPECT_TRUE(engine->isPlaying(tema));
    advance(300);
    EXPECT_TRUE(engine->playing().empty()) << "the global stop cuts what started during the fade";
    EXPECT_FALSE(music->isPlayingSound());
    EXPECT_TRUE(effect->isPlayingSound()) << "only the faded player's flags change";
}

TEST_F(CargarSonidoTest, FadeOutWithSoundOffDoesNothing) {
    const auto player = CargarSonido::crear(tema);
    advance(600);
    Main::_isSoundGeneral = false;
    player->fuarasonido();
    advance(1000);
    EXPECT_TRUE(player->isPlayingSound());
    EXPECT_TRUE(player->isSoundFX);
    EXPECT_DOUBLE_EQ(volumeOf(tema), 0.5);
}

TEST_F(CargarSonidoTest, StopAtOnceSilencesEverything) {
    const auto music = CargarSonido::crear(tema);
    const auto effect = CargarSonido::crear(contador);
    effect->fuarasonidototal();
    EXPECT_TRUE(engine->playing().empty());
    EXPECT_FALSE(effect->isPlayingSound());
    EXPECT_TRUE(music->isPlayingSound());
    EXPECT_EQ(effect->nombreSonidoAnterior(), contador);
}

// The slots drop players without stopping them: a dropped player goes on as if held.
TEST_F(CargarSonidoTest, ADroppedPlayerKeepsLoopingAndFinishesItsFade) {
    auto player = CargarSonido::crear(tema);
    const std::weak_ptr<CargarSonido> watch = player;
    player.reset();
    advance(600);
    ASSERT_TRUE(engine->finish(engine->channelOf(tema)));
    EXPECT_TRUE(engine->isPlaying(tema));

    watch.lock()->fuarasonido(true);
    advance(600);
    EXPECT_FALSE(engine->isPlaying(tema));
    EXPECT_TRUE(watch.expired()) << "a player is dropped once its channel has stopped";
}

// Paths come from content: unusable ones are logged, play nothing and break nothing.
struct BadPath {
    const char *name;
    QString ruta;
    QString logLine;
};

class CargarSonidoBadPath : public CargarSonidoTest, public testing::WithParamInterface<BadPath> {};

TEST_P(CargarSonidoBadPath, IsLoggedAndSilent) {
    const BadPath c = GetParam();
    Main::storageUrl = "/tmp/almacen";
    const auto player = CargarSonido::crear(c.ruta);
    EXPECT_TRUE(log.contains(c.logLine + c.ruta)) << log.join("\n").toStdString();
    EXPECT_TRUE(player->isPlayingSound()) << "the flags behave as if it played";
    advance(600);
    player->sonidoPause();
    player->sonidoPause(true);
    player->fuarasonido(true);
    advance(600);
    EXPECT_FALSE(player->isSoundFX);
    EXPECT_EQ(plays(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CargarSonidoBadPath,
    testing::Values(BadPath{"Missing", "sonidos/NO_EXISTE.mp3", "Sonido no encontrado: "},
                    BadPath{"NoFileNamed", "/tmp/almacen/", "Sonido no válido: "},
                    BadPath{"OutOfStorage", "/tmp/almacen/../../etc/passwd", "Sonido no válido: "},
                    BadPath{"OutOfInstall", "../../etc/passwd", "Sonido no válido: "},
                    BadPath{"Absolute", "/etc/passwd", "Sonido no válido: "}),
    [](const auto &caso) { return std::string(caso.param.name); });

TEST_F(CargarSonidoTest, PlaysAQuestionSoundFromPrivateStorage) {
    QTemporaryDir storage;
    ASSERT_TRUE(QDir(storage.path()).mkpath("sonidos/mitos"));
    const QString file = storage.path() + "/sonidos/mitos/pregunta.mp3";
    ASSERT_TRUE(QFile::copy(Paths::installPath(contador), file));
    Main::storageUrl = storage.path();
    CargarSonido::crear(Main::storageUrl + "/sonidos/mitos/pregunta.mp3");
    EXPECT_EQ(engine->played(), QStringList{file});
}

} // namespace
