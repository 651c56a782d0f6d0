// Touch steering: relative motion, the speed push and the screen edges.
#include <limits>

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

TEST_F(Steering, ASecondFingerTakesOverWithoutAJump) {
    open(level(1, 1));
    startPlaying();
    const e2d::Vec2 start = craft().getPosition();
    const e2d::Vec2 second(400, 600);
    app->touchBegan(second, 1);
    app->touchMoved(fingerHome() + e2d::Vec2(1, 0), 0);
    EXPECT_EQ(craft().getPosition(), start) << "the first finger no longer steers";

    // The second finger steers by its own motion, from where it came down.
    app->touchMoved(second, 1);
    app->touchMoved(second + e2d::Vec2(-12, 7), 1);
    EXPECT_EQ(craft().getPosition(), start + e2d::Vec2(-12, 7));

    // Lifting the finger that no longer steers leaves play at full speed.
    app->touchEnded(fingerHome(), 0);
    EXPECT_FALSE(layer().dimLayer->isVisible());
    EXPECT_TRUE(layer().touching);
    app->touchEnded(second + e2d::Vec2(-12, 7), 1);
    EXPECT_TRUE(layer().dimLayer->isVisible());
    EXPECT_FALSE(layer().touching);
}

TEST_F(Steering, FingersThatAreNotOnTheScreenNeverReachTheCraft) {
    open(level(1, 1));
    startPlaying();
    const e2d::Vec2 start = craft().getPosition();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const e2d::Vec2& bad :
         {e2d::Vec2(nan, 300), e2d::Vec2(240, inf), e2d::Vec2(-inf, 0), e2d::Vec2(240, 5000)}) {
        app->touchMoved(bad);
        app->advance(1);
        app->touchBegan(bad, 1);
        app->advance(1);
    }
    EXPECT_EQ(craft().getPosition(), start);
    // The finger that was down still steers, and one lifted off the screen lets go.
    steerBy(e2d::Vec2(-10, 5));
    EXPECT_EQ(craft().getPosition(), start + e2d::Vec2(-10, 5));
    app->touchEnded(e2d::Vec2(nan, nan));
    EXPECT_FALSE(layer().touching);
    app->advance(60);
    EXPECT_EQ(manager().state, STATE_PLAYING);
}

struct EdgeCase {
    const char* name;
    e2d::Vec2 push;
};

class SteeringEdges : public Steering, public testing::WithParamInterface<EdgeCase> {};

TEST_P(SteeringEdges, TheCraftStopsWithItsPictureTouchingTheEdge) {
    open(level(1, 1));
    startPlaying();
    // Strokes from the finger's rest to the screen's edge, lifted and put back
    // between them: the finger never leaves the screen, the craft is pushed on.
    for (int stroke = 0; stroke < 4; ++stroke) {
        steerBy(GetParam().push);
        app->touchEnded(finger);
        finger = fingerHome();
        app->touchBegan(finger);
    }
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
                         testing::Values(EdgeCase{"left", {-240, 0}}, EdgeCase{"right", {240, 0}},
                                         EdgeCase{"bottom", {0, -200}}, EdgeCase{"top", {0, 600}}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace scenario
