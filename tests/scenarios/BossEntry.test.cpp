// The boss flies in for two seconds; only then does play start.
#include "GameScenario.h"

namespace scenario {
namespace {

// Steps the game 60 frames to the second and checks what changes when the boss's flight ends. A
// test opens level 1-1, sends touches and frames, then reads the manager's state and counters:
// STATE_READY holds through the flight, and the turn count stands at zero until play begins.
// Touches already work before that, so a drag moves the craft and a lifted finger dims the screen.
class BossEntry : public GameScenario {};

TEST_F(BossEntry, PlayStartsWhenTheBossHasArrived) {
    open(level(1, 1));
    ASSERT_NE(scene(), nullptr);
    const float height = boss().getContentSize().height;
    const e2d::Vec2 visibleTop = VisibleRect::top();
    EXPECT_FLOAT_EQ(boss().getPositionY(), visibleTop.y + height / 2)
        << "the boss starts just above the screen";
    EXPECT_EQ(manager().state, STATE_READY);

    app->touchBegan(fingerHome());
    // 120 - 6 = 114 frames are 1.9 s; the 7 frames further down end at frame 121, just past the
    // two seconds.
    app->advance(2 * FRAMES_PER_SECOND - 6);
    EXPECT_EQ(manager().state, STATE_READY) << "still flying in at 1.9 s";
    EXPECT_GT(boss().getPositionY(), visibleTop.y - height / 2 - 110);
    EXPECT_EQ(manager().turn, 0);

    app->advance(7);
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_TRUE(logged("GameLayer::startGame"));
    EXPECT_EQ(hud().getTime(), 0);
    EXPECT_LE(manager().turn, 2) << "the controller only steps once play has started";

    app->advanceSeconds(1.0f);
    EXPECT_GE(manager().turn, 59);
    EXPECT_EQ(hud().getTime(), 1);
}

TEST_F(BossEntry, DraggingDuringTheEntryMovesTheCraftByTheFingersDistance) {
    open(level(1, 1));
    const e2d::Vec2 start = craft().getPosition();
    app->touchBegan(fingerHome());
    app->advance(1);
    app->touchMoved(fingerHome() + e2d::Vec2(30, 12));
    app->advance(1);
    // No play time passes during the entry, so there is no speed push.
    EXPECT_EQ(craft().getPosition(), start + e2d::Vec2(30, 12));
}

TEST_F(BossEntry, LiftingTheFingerDuringTheEntryAlreadyDims) {
    open(level(1, 1));
    app->touchBegan(fingerHome());
    app->touchEnded(fingerHome());
    EXPECT_TRUE(layer().dimLayer->isVisible());
    // No finger is down when the flight ends, so play has to begin at the slow interval.
    app->advance(2 * FRAMES_PER_SECOND + 2);
    ASSERT_EQ(manager().state, STATE_PLAYING);
    EXPECT_FLOAT_EQ(layer().updateInterval, layer().slowInterval) << "play starts slowed";
}

} // namespace
} // namespace scenario
