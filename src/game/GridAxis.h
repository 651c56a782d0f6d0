// GridAxis: the grid column (or row) of a coordinate, ceil(coordinate / size)
// - 1 in single precision, truncated, without a division per look-up.
//
// Every move files its object by both coordinates, and the two divisions were
// the slowest part of a move. The quotient is monotonic in the coordinate, so
// each cell of the axis starts at one exact float; those starts are found once
// (by bisection over the floats, with the division itself) for the cells
// around the grid, and a look-up there is a multiplication that guesses the
// cell and a comparison or two with the starts that settle it. Coordinates
// outside that span (and NaN) take the division, so every answer is the
// division's. The span of each kept cell is handed out too, so that a moving
// object can tell by itself that it is still in its cell.
#pragma once

#include <cstddef>
#include <vector>

namespace kt_game_skyrift {

class GridAxis {
public:
    // Cells of `size` points; starts are kept for the cells from a few before
    // the first to a few past the last of `cells`.
    void init(float size, int cells);
    int cellOf(float coordinate) const {
        if (!(coordinate >= starts_.front() && coordinate < starts_.back())) return divide(coordinate, size_);
        std::size_t i = static_cast<std::size_t>((coordinate - starts_.front()) * inverse_);
        if (i > starts_.size() - 2) i = starts_.size() - 2;
        while (coordinate < starts_[i])
            --i;
        while (coordinate >= starts_[i + 1])
            ++i;
        return first_ + static_cast<int>(i);
    }
    // The coordinates of `cell`, [low, high), where they are kept; false for
    // a cell outside them (whose look-ups take the division).
    bool spanOf(int cell, float& low, float& high) const {
        const auto i = static_cast<std::size_t>(static_cast<unsigned>(cell) - static_cast<unsigned>(first_));
        if (i + 1 >= starts_.size()) return false;
        low = starts_[i];
        high = starts_[i + 1];
        return true;
    }
    // The definition, with the division.
    static int divide(float coordinate, float size);

private:
    float size_ = 1;
    float inverse_ = 1;
    int first_ = 0;
    // starts_[i]: the least float in cell first_ + i. Never fewer than two.
    std::vector<float> starts_{0.0f, 0.0f};
};

} // namespace kt_game_skyrift
