#include "com/puzzle/main/PuzzleBoard.h"
#include "platform/random/Random.h"

#include <QSet>
#include <gtest/gtest.h>
#include <queue>
#include <unordered_set>

namespace {

// The pieces read column by column, the gap left out, as one state key.
std::vector<int> state(const PuzzleBoard &b) {
    std::vector<int> s;
    for (int x = 0; x < b.size(); ++x)
        for (int y = 0; y < b.size(); ++y)
            s.push_back(b.at(x, y));
    return s;
}

// Solvable from the solved board by the classic invariant: reading the cells row by row, the
// number of inversions plus (for an even N) the gap's row distance from the bottom is even.
bool solvableByParity(const PuzzleBoard &b) {
    const int n = b.size();
    std::vector<int> order; // home index in row-major reading order
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (const int p = b.at(x, y); p != PuzzleBoard::empty) {
                const QPoint h = PuzzleBoard::home(p, n);
                order.push_back(h.y() * n + h.x());
            }
    int inversions = 0;
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            inversions += order[i] > order[j];
    const int gapRowsUp = n - 1 - b.gap().y();
    return n % 2 ? inversions % 2 == 0 : (inversions + gapRowsUp) % 2 == 0;
}

// Every piece exactly once and exactly one gap.
bool isPermutation(const PuzzleBoard &b) {
    QSet<int> seen;
    int gaps = 0;
    for (int p : state(b)) {
        if (p == PuzzleBoard::empty)
            ++gaps;
        else
            seen.insert(p);
    }
    return gaps == 1 && seen.size() == b.size() * b.size() - 1 &&
           b.at(b.gap().x(), b.gap().y()) == PuzzleBoard::empty;
}

struct KeyHash {
    size_t operator()(const std::vector<int> &v) const {
        size_t h = 0;
        for (int x : v)
            h = h * 31 + size_t(x + 1);
        return h;
    }
};

// Every board reachable from the solved one by presses (the whole space for N = 2 and 3).
std::unordered_set<std::vector<int>, KeyHash> reachable(int n) {
    std::unordered_set<std::vector<int>, KeyHash> seen;
    std::queue<PuzzleBoard> todo;
    PuzzleBoard start(n);
    seen.insert(state(start));
    todo.push(start);
    while (!todo.empty()) {
        const PuzzleBoard b = todo.front();
        todo.pop();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint c = b.gap() + d;
            if (c.x() < 0 || c.y() < 0 || c.x() >= n || c.y() >= n) continue;
            PuzzleBoard next = b;
            next.press(c);
            if (seen.insert(state(next)).second) todo.push(next);
        }
    }
    return seen;
}

TEST(PuzzleBoard, TwoByTwoHasThreeMovablePiecesAndTheGapBottomRight) {
    PuzzleBoard b(2);
    EXPECT_EQ(b.gap(), QPoint(1, 1));
    EXPECT_EQ(b.at(0, 0), 0);
    EXPECT_EQ(b.at(0, 1), 1);
    EXPECT_EQ(b.at(1, 0), 2);
    EXPECT_EQ(b.at(1, 1), PuzzleBoard::empty);
    EXPECT_TRUE(b.solved());
}

TEST(PuzzleBoard, ShuffleDrawsTwoNumbersPerProbeStep) {
    for (const auto &[level, n, steps] : {std::tuple{2, 2, 60}, {3, 3, 90}, {6, 6, 216}, {10, 10, 1000}}) {
        PuzzleBoard b(n);
        int draws = 0;
        b.shuffle(PuzzleBoard::shuffleFactor(level * level) * n, [&] {
            ++draws;
            return 0.3;
        });
        EXPECT_EQ(draws, 2 * steps) << "N = " << n;
    }
}

TEST(PuzzleBoard, ShuffleFactorIsNeverBelowThirty) {
    for (const auto &[level, factor] : {std::pair{4, 30}, {25, 30}, {30, 30}, {36, 36}, {100, 100}})
        EXPECT_EQ(PuzzleBoard::shuffleFactor(level), factor);
}

TEST(PuzzleBoard, APressOffTheGapsRowAndColumnMovesNothing) {
    PuzzleBoard b(4);
    EXPECT_TRUE(b.press({0, 0}).empty());
    EXPECT_TRUE(b.press({3, 3}).empty()) << "the gap itself";
    EXPECT_TRUE(b.solved());
    EXPECT_EQ(b.gap(), QPoint(3, 3));
}

TEST(PuzzleBoard, APressThreeCellsAwaySlidesTheWholeRun) {
    PuzzleBoard b(4);
    // Along the bottom row: the three pieces left of the gap shift right.
    const std::vector<int> moved = b.press({0, 3});
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.front(), 2 * 4 + 3) << "nearest the gap first";
    EXPECT_EQ(b.gap(), QPoint(0, 3));
    EXPECT_EQ(b.at(1, 3), 0 * 4 + 3);
    EXPECT_EQ(b.at(2, 3), 1 * 4 + 3);
    EXPECT_EQ(b.at(3, 3), 2 * 4 + 3);
    // Along the first column, upwards.
    EXPECT_EQ(b.press({0, 0}).size(), 3u);
    EXPECT_EQ(b.gap(), QPoint(0, 0));
    EXPECT_EQ(b.at(0, 3), 2);
    EXPECT_FALSE(b.solved());
    // And back: the same presses in reverse bring every piece home.
    b.press({0, 3});
    b.press({3, 3});
    EXPECT_TRUE(b.solved());
}

TEST(PuzzleBoard, ShufflesAreAlwaysSolvableAndReachable) {
    const auto space2 = reachable(2), space3 = reachable(3);
    EXPECT_EQ(space2.size(), 12u);     // 4! / 2
    EXPECT_EQ(space3.size(), 181440u); // 9! / 2
    for (int n = 2; n <= 10; ++n) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            Random::seed(seed * 7919 + n);
            PuzzleBoard b(n);
            b.shuffle(PuzzleBoard::shuffleFactor(n * n) * n, Random::next);
            ASSERT_TRUE(isPermutation(b)) << "N = " << n << " seed " << seed;
            ASSERT_TRUE(solvableByParity(b)) << "N = " << n << " seed " << seed;
            if (n == 2) {
                ASSERT_TRUE(space2.count(state(b)));
            } else if (n == 3) {
                ASSERT_TRUE(space3.count(state(b)));
            }
        }
    }
}

TEST(PuzzleBoard, TheRandomSourceIsSeedableAndInRange) {
    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = Random::next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        first.push_back(r);
    }
    Random::seed(42);
    for (double r : first)
        ASSERT_EQ(Random::next(), r);
}

} // namespace
