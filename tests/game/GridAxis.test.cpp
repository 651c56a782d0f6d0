// The grid axis answers exactly what the division answers, also at the floats
// next to every cell edge, for cell sizes that divide evenly and ones that do not.
#include "game/GridAxis.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace kt_game_skyrift {
namespace {

struct AxisCase {
    float size;
    int cells;
};

class GridAxisCases : public ::testing::TestWithParam<AxisCase> {};

TEST_P(GridAxisCases, EveryCoordinateGetsTheDivisionsCell) {
    const AxisCase c = GetParam();
    GridAxis axis;
    axis.init(c.size, c.cells);
    const auto expectSame = [&](float x) {
        ASSERT_EQ(axis.cellOf(x), GridAxis::divide(x, c.size)) << "x = " << x << ", size " << c.size;
    };
    // Each edge k * size and the floats on both sides of it, over the grid
    // and well beyond it.
    for (int k = -12; k <= c.cells + 12; ++k) {
        const float edge = static_cast<float>(k) * c.size;
        float below = edge;
        float above = edge;
        for (int step = 0; step < 6; ++step) {
            expectSame(below);
            expectSame(above);
            below = std::nextafter(below, -std::numeric_limits<float>::infinity());
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(-3 * c.size, (static_cast<float>(c.cells) + 3) * c.size);
    std::uniform_int_distribution<int> anyGuess(-20, c.cells + 20);
    for (int i = 0; i < 20000; ++i) {
        const float x = anywhere(random);
        expectSame(x);
        // A guess, right or wrong, never changes the answer.
        for (int guess : {anyGuess(random), axis.cellOf(x), axis.cellOf(x) + 1, INT_MIN, INT_MAX})
            ASSERT_EQ(axis.cellOf(x, guess), GridAxis::divide(x, c.size))
                << "x = " << x << ", guess " << guess;
    }
    for (float far : {0.0f, -0.0f, 1e6f, -1e6f, 123456.7f})
        expectSame(far);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridAxisCases,
                         ::testing::Values(AxisCase{100, 5}, AxisCase{100, 8}, AxisCase{37.5f, 13},
                                           AxisCase{0.3f, 40}, AxisCase{7, 1}));

// NaN lies in no cell: no guess holds for it, and it never indexes the starts.
TEST(GridAxis, NaNTakesTheDivision) {
    GridAxis axis;
    axis.init(100, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int divided = GridAxis::divide(nan, 100);
    EXPECT_EQ(axis.cellOf(nan), divided);
    for (int guess = -4; guess <= 9; ++guess) {
        if (guess == divided) continue;
        EXPECT_NE(axis.cellOf(nan, guess), guess) << "guess " << guess;
    }
}

TEST(GridAxis, ColumnsCoverTheirUpperEdge) {
    GridAxis axis;
    axis.init(100, 5);
    EXPECT_EQ(axis.cellOf(100), 0);
    EXPECT_EQ(axis.cellOf(100.5f), 1);
    EXPECT_EQ(axis.cellOf(-20), -1) << "the caller clamps negative cells to 0";
}

} // namespace
} // namespace kt_game_skyrift
