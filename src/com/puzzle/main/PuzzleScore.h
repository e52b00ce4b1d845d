#pragma once

#include <QString>

// The score of a solved puzzle of N x N pieces: level points, a time bonus when the game took less
// than the level's expected time, and a moves bonus for the moves left under its par.
struct PuzzleScore {
    int levelPoints = 0;
    int timeBonus = 0;
    int movesBonus = 0;
    int total = 0;

    // Expected seconds and moves par of N (2 to 10); N outside clamps to the nearest.
    static int expectedTime(int n);
    static int movesPar(int n);
    static PuzzleScore of(int n, int seconds, int moves, int basePoints = 50);
    // Minutes, a colon and two-digit seconds: 125 reads "2:05", 600 "10:00".
    static QString formatTime(int seconds);
};
