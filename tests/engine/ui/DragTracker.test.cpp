// DragTracker: when a finger's moves become a drag, and when they are
// left to whatever scrolls the other way.
#include "engine/ui/DragTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace e2d::test {
namespace {

using ui::DragTracker;
using Step = DragTracker::Step;

// A row of moves after one press, with the step expected from each. The two lists need equal
// length, because the test compares the complete result.
struct GestureCase {
    const char* name;
    DragTracker::Axis axis;
    std::vector<Vec2> moves; // from a press at (100, 100)
    std::vector<Step> steps;
    float distance; // after the last move
};

class DragGestures : public testing::TestWithParam<GestureCase> {};

TEST_P(DragGestures, StepsOfEachMove) {
    const GestureCase& c = GetParam();
    DragTracker tracker(c.axis, 10);
    // The second argument is a value the tracker keeps for its caller; pressOffset() must return
    // the same 40 after all the moves.
    tracker.press(Vec2(100, 100), 40);
    std::vector<Step> steps;
    for (const Vec2& point : c.moves) {
        steps.push_back(tracker.move(point));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(tracker.pressOffset(), 40);
    EXPECT_FLOAT_EQ(tracker.distance(), c.distance);
}

const DragTracker::Axis H = DragTracker::Axis::HORIZONTAL;
const DragTracker::Axis V = DragTracker::Axis::VERTICAL;

// The slop is 10 and must be exceeded: a move of exactly 10 stays undecided and 11 starts. The
// larger axis then decides, with a tie such as (12, 12) going along. The distance is signed,
// includes the slop, and stays at 4 once a drag is abandoned. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DragGestures,
    testing::Values(
        GestureCase{"WithinTheSlopStaysUndecided",
                    H,
                    {{105, 100}, {110, 104}},
                    {Step::UNDECIDED, Step::UNDECIDED},
                    10},
        GestureCase{"PastTheSlopAlongStarts",
                    H,
                    {{105, 100}, {111, 100}, {150, 130}},
                    {Step::UNDECIDED, Step::STARTED, Step::DRAGGING},
                    50},
        GestureCase{"LeftwardIsNegative", H, {{80, 102}}, {Step::STARTED}, -20},
        GestureCase{"MostlyAcrossIsAbandoned", H, {{104, 115}, {150, 100}}, {Step::ABANDONED, Step::IDLE}, 4},
        GestureCase{"ADecidedDragIgnoresTheOtherAxis",
                    H,
                    {{120, 100}, {120, 200}},
                    {Step::STARTED, Step::DRAGGING},
                    20},
        GestureCase{"VerticalUpIsPositive", V, {{100, 130}}, {Step::STARTED}, 30},
        GestureCase{"VerticalGivesWayToASideways", V, {{130, 105}}, {Step::ABANDONED}, 5},
        GestureCase{"DiagonalAtTheSlopGoesAlong", V, {{112, 112}}, {Step::STARTED}, 12}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// lift() returns true only after a drag has started, which lets a caller tell a tap from a drag.
// It also ends tracking, so later moves give IDLE until the next press.
TEST(DragTracker, LiftTellsWhetherItWasADragAndEndsTracking) {
    DragTracker tracker(DragTracker::Axis::HORIZONTAL, 10);
    EXPECT_FALSE(tracker.lift()) << "nothing pressed";
    tracker.press(Vec2(0, 0), 0);
    EXPECT_TRUE(tracker.isTracking());
    EXPECT_FALSE(tracker.lift()) << "a tap is no drag";
    tracker.press(Vec2(0, 0), 0);
    EXPECT_EQ(tracker.move(Vec2(30, 0)), Step::STARTED);
    EXPECT_TRUE(tracker.isDragging());
    EXPECT_TRUE(tracker.lift());
    EXPECT_FALSE(tracker.isTracking());
    EXPECT_EQ(tracker.move(Vec2(60, 0)), Step::IDLE);
}

} // namespace
} // namespace e2d::test
