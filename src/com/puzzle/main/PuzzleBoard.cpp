/*
 * Keeps the board as a flat list of piece ids plus the position of its one gap. Shuffling and
 * playing use the same move, so a shuffled board can be brought back to the solved one. The gap
 * stands both in the list and in gap_, and the two must change together.
 */
#include "com/puzzle/main/PuzzleBoard.h"

#include <QtGlobal>

PuzzleBoard::PuzzleBoard(int n) {
    reset(n);
}

void PuzzleBoard::reset(int n) {
    Q_ASSERT(n >= 2);
    n_ = n;
    cells_.assign(std::size_t(n * n), empty);
    for (int piece = 0; piece < n * n - 1; ++piece)
        cell(home(piece, n)) = piece;
    gap_ = {n - 1, n - 1};
}

QPoint PuzzleBoard::cellOf(int piece) const {
    for (int i = 0; i < int(cells_.size()); ++i)
        if (cells_[std::size_t(i)] == piece) return {i / n_, i % n_};
    return {-1, -1};
}

std::vector<int> PuzzleBoard::press(QPoint pressed) {
    std::vector<int> moved;
    if (pressed == gap_ || (pressed.y() != gap_.y() && pressed.x() != gap_.x())) return moved;
    const QPoint step(pressed.x() > gap_.x()   ? 1
                      : pressed.x() < gap_.x() ? -1
                                               : 0,
                      pressed.y() > gap_.y()   ? 1
                      : pressed.y() < gap_.y() ? -1
                                               : 0);
    // On a 3 x 3 board with the gap at (2, 2), a press on (0, 2) shifts piece 5, then piece 2, one
    // column right and leaves the gap at (0, 2).
    for (QPoint c = gap_; c != pressed;) {
        const QPoint next = c + step;
        cell(c) = cell(next);
        moved.push_back(cell(c));
        c = next;
    }
    cell(pressed) = empty;
    gap_ = pressed;
    return moved;
}

// With all the other pieces home, the gap can only be in the last cell.
bool PuzzleBoard::solved() const {
    for (int piece = 0; piece < n_ * n_ - 1; ++piece) {
        const QPoint h = home(piece, n_);
        if (at(h.x(), h.y()) != piece) return false;
    }
    return true;
}

void PuzzleBoard::shuffle(int steps, const std::function<double()> &random) {
    const int max = n_ - 1;
    QPoint probe(max, max);
    // Below one half the coordinate rises, otherwise it falls; never off the board.
    const auto walk = [&](int v) {
        if (random() < 0.5) return v < max ? v + 1 : v;
        return v > 0 ? v - 1 : v;
    };
    for (int i = 0; i < steps; ++i) {
        probe.setX(walk(probe.x()));
        probe.setY(walk(probe.y()));
        // A probe outside the gap's row and column changes nothing, so there can be fewer moves
        // than steps.
        if (at(probe.x(), probe.y()) != empty) press(probe);
    }
}
