#include "com/puzzle/main/PuzzleScore.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    int n, seconds, moves;
    int levelPoints, timeBonus, movesBonus, total;
};

TEST(PuzzleScore, Table) {
    const Caso casos[] = {
        {3, 45, 30, 150, 90, 20, 260}, // the worked example
        {3, 60, 30, 150, 0, 20, 170},  // the expected time itself gets no bonus
        {2, 30, 4, 100, 0, 6, 106},       {2, 29, 4, 100, 40, 6, 146},
        {2, 10, 11, 100, 40, 0, 140}, // over par: 0, never negative
        {4, 99, 300, 200, 160, 0, 360},   {10, 2399, 3499, 500, 1000, 1, 1501},
        {10, 5000, 9000, 500, 0, 0, 500},
    };
    for (const Caso &c : casos) {
        const PuzzleScore s = PuzzleScore::of(c.n, c.seconds, c.moves);
        EXPECT_EQ(s.levelPoints, c.levelPoints) << c.n << " " << c.seconds << " " << c.moves;
        EXPECT_EQ(s.timeBonus, c.timeBonus) << c.n << " " << c.seconds << " " << c.moves;
        EXPECT_EQ(s.movesBonus, c.movesBonus) << c.n << " " << c.seconds << " " << c.moves;
        EXPECT_EQ(s.total, c.total) << c.n << " " << c.seconds << " " << c.moves;
    }
}

TEST(PuzzleScore, ExpectedTimesAndPars) {
    const int tiempos[] = {30, 60, 100, 300, 600, 900, 1200, 1800, 2400};
    const int pares[] = {10, 50, 300, 700, 1000, 1500, 2000, 2500, 3500};
    for (int n = 2; n <= 10; ++n) {
        EXPECT_EQ(PuzzleScore::expectedTime(n), tiempos[n - 2]);
        EXPECT_EQ(PuzzleScore::movesPar(n), pares[n - 2]);
    }
}

TEST(PuzzleScore, TimeFormat) {
    for (const auto &[seconds, text] : {std::pair{0, "0:00"},
                                        {9, "0:09"},
                                        {45, "0:45"},
                                        {60, "1:00"},
                                        {125, "2:05"},
                                        {600, "10:00"},
                                        {3599, "59:59"},
                                        {3600, "60:00"}})
        EXPECT_EQ(PuzzleScore::formatTime(seconds), QString::fromLatin1(text));
}

} // namespace
