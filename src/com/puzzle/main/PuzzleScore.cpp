/*
 * Works out a solved puzzle's points from a table of expected times and move pars by board size.
 */
#include "com/puzzle/main/PuzzleScore.h"

#include <algorithm>
#include <array>

namespace {
struct Level {
    int expectedTime; // seconds
    int movesPar;
};
// By N from 2 to 10.
constexpr std::array<Level, 9> levels{{
    {30, 10},
    {60, 50},
    {100, 300},
    {300, 700},
    {600, 1000},
    {900, 1500},
    {1200, 2000},
    {1800, 2500},
    {2400, 3500},
}};

// Size 1 reads the row of 2, and size 12 the row of 10.
const Level &levelOf(int n) {
    return levels[std::size_t(std::clamp(n, 2, 10) - 2)];
}
} // namespace

int PuzzleScore::expectedTime(int n) {
    return levelOf(n).expectedTime;
}

int PuzzleScore::movesPar(int n) {
    return levelOf(n).movesPar;
}

// With n 3, 50 seconds, 40 moves and 50 base points: 150 for the level, 10 for moves under the par
// of 50, and 50 / 5 x 9 = 90 for beating 60 seconds, 250 in all.
PuzzleScore PuzzleScore::of(int n, int seconds, int moves, int basePoints) {
    PuzzleScore s;
    s.levelPoints = basePoints * n;
    s.movesBonus = std::max(0, movesPar(n) - moves);
    s.timeBonus = seconds < expectedTime(n) ? basePoints / 5 * n * n : 0;
    s.total = s.levelPoints + s.timeBonus + s.movesBonus;
    return s;
}

QString PuzzleScore::formatTime(int seconds) {
    const int minutes = seconds / 60;
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds - 60 * minutes, 2, 10, QLatin1Char('0'));
}
