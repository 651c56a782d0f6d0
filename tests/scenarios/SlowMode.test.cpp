// Lifting the finger: the game nearly stops, the screen dims, "Slow mode"
// blinks and the pause button shows, while the HUD clock keeps counting.
#include "GameScenario.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

namespace scenario {
namespace {

class SlowMode : public GameScenario {};

TEST_F(SlowMode, LiftingTheFingerSlowsTheStepButNotTheClock) {
    open(level(1, 1));
    startPlaying();
    app->advanceSeconds(1.0f);
    ASSERT_FALSE(layer().dimLayer->isVisible());

    app->touchEnded(finger);
    EXPECT_TRUE(layer().dimLayer->isVisible());
    EXPECT_EQ(layer().dimLayer->getOpacity(), 100) << "black at alpha 100";
    EXPECT_EQ(layer().dimLayer->getColor(), e2d::Color3B::BLACK);
    EXPECT_EQ(layer().slowLabel->getString(), "Slow mode");
    EXPECT_TRUE(layer().slowLabel->isVisible());
    EXPECT_EQ(layer().pauseButton->getParent(), layer().dimLayer);
    EXPECT_TRUE(layer().pauseButton->isVisible());

    const int turnBefore = manager().turn;
    const int secondsBefore = hud().seconds;
    const e2d::Vec2 bossBefore = boss().getPosition();
    bool sawGreen = false;
    bool sawWhite = false;
    for (int frame = 0; frame < 4 * FRAMES_PER_SECOND; ++frame) {
        app->advance(1);
        const e2d::Color3B color = layer().slowLabel->getColor();
        sawGreen |= color == e2d::Color3B::GREEN;
        sawWhite |= color == e2d::Color3B::WHITE;
    }
    const int steps = manager().turn - turnBefore;
    EXPECT_GE(steps, 7) << "about two steps a second";
    EXPECT_LE(steps, 9);
    EXPECT_GE(hud().seconds - secondsBefore, 4) << "the clock is not slowed";
    EXPECT_LE(hud().seconds - secondsBefore, 5);
    EXPECT_TRUE(sawGreen && sawWhite) << "the label blinks between green and white";
    // The boss moves only on those few steps.
    EXPECT_LT(bossBefore.distance(boss().getPosition()), 2.5f * 10);

    // A new touch brings full speed back.
    app->touchBegan(finger);
    EXPECT_FALSE(layer().dimLayer->isVisible());
    const int turnResumed = manager().turn;
    app->advanceSeconds(1.0f);
    EXPECT_GE(manager().turn - turnResumed, 59);
}

} // namespace
} // namespace scenario
