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
    for (int i = 0; i < 20000; ++i)
        expectSame(anywhere(random));
    for (float far : {0.0f, -0.0f, 1e6f, -1e6f, 123456.7f})
        expectSame(far);
}

// A cell's span holds exactly the coordinates the division puts in it: its low
// edge does and the float below it is in the cell before; its high edge is in
// the cell after and the float below it is not.
TEST_P(GridAxisCases, SpansAreExactlyTheCells) {
    const AxisCase c = GetParam();
    GridAxis axis;
    axis.init(c.size, c.cells);
    const float down = -std::numeric_limits<float>::infinity();
    int spans = 0;
    for (int cell = -12; cell <= c.cells + 12; ++cell) {
        float low = 0;
        float high = 0;
        if (!axis.spanOf(cell, low, high)) continue;
        ++spans;
        EXPECT_EQ(GridAxis::divide(low, c.size), cell) << "low edge of " << cell;
        EXPECT_EQ(GridAxis::divide(std::nextafter(low, down), c.size), cell - 1) << "below " << cell;
        EXPECT_EQ(GridAxis::divide(std::nextafter(high, down), c.size), cell) << "high end of " << cell;
        EXPECT_EQ(GridAxis::divide(high, c.size), cell + 1) << "high edge of " << cell;
    }
    // The grid and a few cells around it have spans; far cells do not.
    EXPECT_GE(spans, c.cells + 2);
    EXPECT_LT(spans, c.cells + 24);
    float low = 0;
    float high = 0;
    for (int far : {INT_MIN, -1000, c.cells + 1000, INT_MAX})
        EXPECT_FALSE(axis.spanOf(far, low, high)) << far;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridAxisCases,
                         ::testing::Values(AxisCase{100, 5}, AxisCase{100, 8}, AxisCase{37.5f, 13},
                                           AxisCase{0.3f, 40}, AxisCase{7, 1}));

// NaN lies in no cell: it never indexes the starts, and its cell has no span.
TEST(GridAxis, NaNTakesTheDivision) {
    GridAxis axis;
    axis.init(100, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int divided = GridAxis::divide(nan, 100);
    EXPECT_EQ(axis.cellOf(nan), divided);
    float low = 0;
    float high = 0;
    EXPECT_FALSE(axis.spanOf(divided, low, high));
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
