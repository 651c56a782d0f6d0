// Touch steering: relative motion, the speed push and the screen edges.
#include "GameScenario.h"

namespace scenario {
namespace {

class Steering : public GameScenario {};

TEST_F(Steering, FingerSpeedPushesTheCraftFurther) {
    open(level(1, 1));
    startPlaying();
    const e2d::Vec2 start = craft().getPosition();
    app->touchMoved(fingerHome()); // the reference point for the next move
    app->advance(1);
    app->touchMoved(fingerHome() + e2d::Vec2(10, 0));
    // One move per 1/60 s frame: the push adds 0.6 of the finger's distance.
    EXPECT_NEAR(craft().getPositionX() - start.x, 16.0f, 0.2f);
}

TEST_F(Steering, ASecondMoveInTheSameFrameHasNoPush) {
    open(level(1, 1));
    startPlaying();
    const e2d::Vec2 start = craft().getPosition();
    steerBy(e2d::Vec2(-20, 5));
    EXPECT_EQ(craft().getPosition(), start + e2d::Vec2(-20, 5));
}

struct EdgeCase {
    const char* name;
    e2d::Vec2 push;
};

class SteeringEdges : public Steering, public testing::WithParamInterface<EdgeCase> {};

TEST_P(SteeringEdges, TheCraftStopsWithItsPictureTouchingTheEdge) {
    open(level(1, 1));
    startPlaying();
    steerBy(GetParam().push);
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    const e2d::Size size = craft().getContentSize();
    const e2d::Vec2 p = craft().getPosition();
    EXPECT_GE(p.x - size.width / 2, visible.getMinX() - 1e-3f);
    EXPECT_LE(p.x + size.width / 2, visible.getMaxX() + 1e-3f);
    EXPECT_GE(p.y - size.height / 2, visible.getMinY() - 1e-3f);
    EXPECT_LE(p.y + size.height / 2, visible.getMaxY() + 1e-3f);
    const bool touchesAnEdge = std::fabs(p.x - size.width / 2 - visible.getMinX()) < 1e-3f ||
                               std::fabs(p.x + size.width / 2 - visible.getMaxX()) < 1e-3f ||
                               std::fabs(p.y - size.height / 2 - visible.getMinY()) < 1e-3f ||
                               std::fabs(p.y + size.height / 2 - visible.getMaxY()) < 1e-3f;
    EXPECT_TRUE(touchesAnEdge);
}

INSTANTIATE_TEST_SUITE_P(Edges, SteeringEdges,
                         testing::Values(EdgeCase{"left", {-900, 0}}, EdgeCase{"right", {900, 0}},
                                         EdgeCase{"bottom", {0, -900}}, EdgeCase{"top", {0, 2000}}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace scenario
