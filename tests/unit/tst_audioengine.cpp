#include "platform/media/MediaModule.h"
#include "platform/media/QtAudioEngine.h"
#include "platform/store/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// contador.mp3 lasts well under a second; the cap only bounds a hung backend.
constexpr int playbackCapMs = 10000;
// After the first channel ended, long enough for a second start of the same file to have ended.
constexpr int graceMs = 500;
} // namespace

// A real shipped MP3 through the decoder and Qt's audio output; with no sound server here the
// channels are silent and end when their files would.
TEST(QtAudioEngine, PlaysAShippedFileToItsEndAndTellsOnlyTheChannelsThatEnded) {
    QtAudioEngine engine;
    const QString file = Paths::installPath("sonidos/contador.mp3");
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.mp3");
    {
        QFile out(garbage);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'g'));
    }
    int played = 0, stopped = 0, broken = 0;
    QStringList failures;
    const auto failed = [&](const QString &reason) { failures << reason; };
    engine.play(
        file, 0.5, [&] { ++played; }, failed);
    const AudioEngine::Channel cut = engine.play(
        file, 0.5, [&] { ++stopped; }, failed);
    engine.play(
        Paths::installPath("sonidos/no_such_sound.mp3"), 0.5, [&] { ++broken; }, failed);
    engine.play(
        garbage, 0.5, [&] { ++broken; }, failed);
    engine.stop(cut);
    EXPECT_EQ(played, 0) << "the end is told on a later turn, never inside play()";

    ASSERT_TRUE(QTest::qWaitFor([&] { return played > 0; }, playbackCapMs)) << "no end-of-playback notice";
    QTest::qWait(graceMs);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(stopped, 0) << "a stopped channel never reports an end";
    EXPECT_EQ(broken, 0) << "a file that cannot be played ends without an end notice";
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() >= 2; }, playbackCapMs))
        << failures.join(" | ").toStdString();
    EXPECT_EQ(failures.size(), 2) << "told once each: " << failures.join(" | ").toStdString();
    EXPECT_EQ(failures.filter("no_such_sound.mp3").size(), 1);
    EXPECT_EQ(failures.filter("garbage.mp3").size(), 1);
}

// The engine in use comes from the media module, loaded at the first sound: its channels play to
// their end as the Qt engine's do.
TEST(MediaModule, TheDefaultEngineIsTheModulesAndPlaysToTheEnd) {
    AudioEngine::setInstance(nullptr);
    int played = 0;
    QStringList failures;
    AudioEngine::instance().play(
        Paths::installPath("sonidos/contador.mp3"), 0.5, [&] { ++played; },
        [&](const QString &reason) { failures << reason; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return played > 0 || !failures.isEmpty(); }, playbackCapMs));
    EXPECT_EQ(played, 1) << failures.join(" | ").toStdString();
    AudioEngine::setInstance(nullptr);
}

// Without the module every sound fails on a later turn, saying so; a stopped one says nothing.
TEST(MediaModule, WithoutTheModuleASoundFailsOnALaterTurn) {
    QTemporaryDir dir;
    MediaModule::setFile(dir.filePath("libdinomedia.so"));
    AudioEngine::setInstance(nullptr);
    AudioEngine &engine = AudioEngine::instance();
    int ended = 0;
    QStringList failures;
    const auto failed = [&](const QString &reason) { failures << reason; };
    engine.play(
        Paths::installPath("sonidos/contador.mp3"), 0.5, [&] { ++ended; }, failed);
    const AudioEngine::Channel stopped = engine.play(
        Paths::installPath("sonidos/contador.mp3"), 0.5, [&] { ++ended; }, failed);
    engine.stop(stopped);
    EXPECT_TRUE(failures.isEmpty()) << "never inside play()";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, playbackCapMs));
    QTest::qWait(graceMs);
    ASSERT_EQ(failures.size(), 1) << failures.join(" | ").toStdString();
    EXPECT_TRUE(failures[0].endsWith("contador.mp3: no sound module")) << failures[0].toStdString();
    EXPECT_EQ(ended, 0);
    MediaModule::setFile({});
    AudioEngine::setInstance(nullptr);
}
