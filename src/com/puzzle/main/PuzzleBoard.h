#pragma once

#include <QPoint>
#include <functional>
#include <vector>

// The rules of the sliding puzzle, apart from any display: an N x N grid of pieces, each known by
// its home cell, with one empty cell, the gap. A piece's id is column x N + row of its home; the
// bottom right piece (id N x N - 1) is never on the grid, its cell is where the gap starts.
class PuzzleBoard {
public:
    static constexpr int empty = -1;

    explicit PuzzleBoard(int n = 2);
    // A solved board of `n` x `n`: every piece home, the gap at the bottom right.
    void reset(int n);

    int size() const { return n_; }
    // The piece standing in cell (x, y), or `empty`.
    int at(int x, int y) const { return cells_[std::size_t(x * n_ + y)]; }
    QPoint gap() const { return gap_; }
    QPoint cellOf(int piece) const;
    static QPoint home(int piece, int n) { return {piece / n, piece % n}; }

    // The move rule for a press on cell `pressed`: when it shares the gap's row or column, every
    // piece from the one next to the gap up to the pressed one shifts one cell towards the gap and
    // the gap takes the pressed cell. Gives the pieces that moved, nearest the gap first.
    std::vector<int> press(QPoint pressed);
    // Every movable piece stands in its home cell.
    bool solved() const;

    // Shuffle by legal moves from the current board: a probe cell starts at the bottom right and
    // takes `steps` random steps, one per axis each, staying on the board; when it lands on a piece
    // that piece is pressed. `random` gives numbers in [0, 1).
    void shuffle(int steps, const std::function<double()> &random);

    // The shuffle factor of a level: never below 30.
    static int shuffleFactor(int level) { return level < 30 ? 30 : level; }

private:
    int &cell(QPoint c) { return cells_[std::size_t(c.x() * n_ + c.y())]; }
    int n_ = 0;
    std::vector<int> cells_; // column by column
    QPoint gap_;
};
