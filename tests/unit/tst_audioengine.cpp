#include "platform/media/QtAudioEngine.h"
#include "platform/store/Paths.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// contador.mp3 lasts well under a second; the cap only bounds a hung backend.
constexpr int playbackCapMs = 10000;
// After the first channel ended, long enough for a second start of the same file to have ended.
constexpr int graceMs = 500;
} // namespace

// A real shipped MP3 through Qt Multimedia (GStreamer here, with or without an audio device).
TEST(QtAudioEngine, PlaysAShippedFileToItsEndAndTellsOnlyTheChannelsThatEnded) {
    QtAudioEngine engine;
    const QString file = Paths::installPath("sonidos/contador.mp3");
    int played = 0, stopped = 0, broken = 0;
    engine.play(file, 0.5, [&] { ++played; });
    const AudioEngine::Channel cut = engine.play(file, 0.5, [&] { ++stopped; });
    engine.play(Paths::installPath("sonidos/no_such_sound.mp3"), 0.5, [&] { ++broken; });
    engine.stop(cut);
    EXPECT_EQ(played, 0) << "the end is told on a later turn, never inside play()";

    ASSERT_TRUE(QTest::qWaitFor([&] { return played > 0; }, playbackCapMs)) << "no end-of-playback notice";
    QTest::qWait(graceMs);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(stopped, 0) << "a stopped channel never reports an end";
    EXPECT_EQ(broken, 0) << "a file that cannot be played ends without a notice";
}
