// How the shipped sounds play: the music loops are long enough not to tire, and the puzzle
// countdown is language-free: three tones with the numerals and a start tone, no words.
#include "support/ContentDocuments.h"
#include "support/DecodedSound.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double windowSeconds = 0.01;

// Times (s) at which a sound starts after near-silence: a window louder than `fraction` of the
// loudest one, after at least `quietSeconds` of windows below half that level.
std::vector<double> onsets(const std::vector<double> &levels, double fraction = 0.2,
                           double quietSeconds = 0.15) {
    const double loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    const double loud = loudest * fraction;
    const int quietWindows = int(std::lround(quietSeconds / windowSeconds));
    std::vector<double> found;
    int quiet = quietWindows; // the start counts as silence
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] >= loud && quiet >= quietWindows) found.push_back(i * windowSeconds);
        quiet = levels[i] < loud / 2 ? quiet + 1 : 0;
    }
    return found;
}

TEST(SoundShape, OnsetsAreFoundAfterSilenceOnly) {
    std::vector<double> levels(300, 0.0);
    for (int i = 30; i < 60; ++i)
        levels[i] = 1.0; // a tone at 0.3 s
    for (int i = 100; i < 160; ++i)
        levels[i] = i % 4 ? 0.8 : 0.3; // a wobbling tone at 1.0 s
    for (int i = 162; i < 170; ++i)
        levels[i] = 0.9; // too close to the last: the same sound
    EXPECT_EQ(onsets(levels), (std::vector<double>{0.3, 1.0}));
}

TEST(Music, LoopsLastAtLeastThirtySeconds) {
    for (const char *name :
         {"sonidos/TEMA_PRINCIPAL.mp3", "sonidos/CREDITOS.mp3", "sonidos/JUEGO_PUZZLE.mp3"}) {
        const DecodedSound sound = decodeMp3(assetFile(name));
        ASSERT_TRUE(sound.error.isEmpty()) << name << ": " << sound.error.toStdString();
        EXPECT_GE(sound.seconds(), 30.0) << name;
    }
}

TEST(Countdown, ThreeTonesWithTheNumeralsAndAStartTone) {
    const DecodedSound sound = decodeMp3(assetFile("sonidos/3_2_1_quelvora.mp3"));
    ASSERT_TRUE(sound.error.isEmpty()) << sound.error.toStdString();
    // The numerals fade in at 0, 2 and 4 s and the game starts at 6 s; a spoken "tres, dos, uno"
    // would add the onsets of its syllables.
    const std::vector<double> expected = {0.3, 2.3, 4.3, 5.7};
    const std::vector<double> found = onsets(sound.levels(windowSeconds));
    ASSERT_EQ(found.size(), expected.size()) << "onsets found: " << ::testing::PrintToString(found);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], 0.08) << "onset " << i;
    EXPECT_LE(sound.seconds(), 6.6);
}

} // namespace
