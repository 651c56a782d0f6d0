// A craft pressed against the boss: 5 hit points at once, then every 20 steps.
#include "GameScenario.h"

namespace scenario {
namespace {

class BossContact : public GameScenario {};

TEST_F(BossContact, DamageOnTheFirstTwentyFirstAndFortyFirstSteps) {
    LevelInfo silent = level(1, 1);
    // No pattern: the boss fires nothing, so every lost hit point is the touch.
    silent.bulletml_file = "";
    open(silent);
    startPlaying();

    // Under the boss with the top of the craft's box a few points into the
    // boss's box, its dead point well clear of it.
    auto pressedPosition = [&] {
        const float overlap = 6;
        return e2d::Vec2(boss().getPositionX(), boss().getPositionY() - boss().getContentSize().height / 2 -
                                                    craft().getContentSize().height / 2 + overlap);
    };
    std::vector<int> lossSteps;
    int step = 0;
    int firstContact = -1;
    int hp = craft().hp;
    for (int frame = 0; frame < 200 && (firstContact < 0 || step - firstContact < 50); ++frame) {
        steerTo(pressedPosition());
        app->advance(1);
        ++step;
        if (craft().hp < hp) {
            EXPECT_EQ(hp - craft().hp, 5);
            if (firstContact < 0) {
                firstContact = step;
            }
            lossSteps.push_back(step - firstContact + 1);
            hp = craft().hp;
        }
    }
    ASSERT_GE(firstContact, 0) << "the craft never touched the boss";
    EXPECT_EQ(lossSteps, (std::vector<int>{1, 21, 41}));
    EXPECT_EQ(manager().state, STATE_PLAYING);
}

} // namespace
} // namespace scenario
