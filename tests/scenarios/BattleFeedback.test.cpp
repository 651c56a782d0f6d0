// What the player sees of the battle besides the rules: the boss's banner during its
// entry, a spark where a shot ends on the boss (at the shot, not the boss's centre), a
// flash when the craft is hit, and each galaxy's own battle track.
#include "GameScenario.h"

#include "data/AppConst.h"
#include "game/BattleFeedback.h"
#include "game/MovingSprite.h"

namespace scenario {
namespace {

// Plays short stretches of a level and judges the feedback by the nodes in the layers and by the
// craft's visibility. Banners and sparks are found through decorations, which picks the children
// at one z-order that are not MovingSprite objects. The pointers it returns are borrowed from the
// layer, so they are read before further frames are played.
class BattleFeedbackScenario : public GameScenario {
protected:
    // Pictures the feedback added to a layer: children that are no moving object.
    static std::vector<e2d::Node*> decorations(const e2d::Node& layer, int z) {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : layer.getChildren()) {
            if (child->getLocalZOrder() == z && dynamic_cast<MovingSprite*>(child) == nullptr) out.push_back(child);
        }
        return out;
    }
};

TEST_F(BattleFeedbackScenario, TheBossBannerShowsDuringTheEntryAndIsGoneWhenPlayStarts) {
    open(level(1, 1));
    app->touchBegan(fingerHome());
    app->advance(FRAMES_PER_SECOND);
    const std::vector<e2d::Node*> banners = decorations(layer(), BattleFeedback::BANNER_Z);
    ASSERT_EQ(banners.size(), 1u) << "one banner over the battlefield a second into the entry";
    EXPECT_GT(banners.front()->getOpacity(), 200) << "fully shown in the middle of the entry";
    EXPECT_GT(banners.front()->getPositionY(), craft().getPositionY()) << "clear of the craft";
    // Together with the second above this makes 2 * FRAMES_PER_SECOND + 10 frames since the touch,
    // by which time the entry must be over.
    app->advance(FRAMES_PER_SECOND + 10);
    ASSERT_EQ(manager().state, STATE_PLAYING);
    EXPECT_TRUE(decorations(layer(), BattleFeedback::BANNER_Z).empty()) << "the banner leaves with the entry";
}

TEST_F(BattleFeedbackScenario, AShotThatEndsOnTheBossSparksWhereTheShotWas) {
    open(level(1, 1));
    startPlaying();
    const int fullHp = boss().hp;
    std::vector<e2d::Node*> sparks;
    // The predicate also fills sparks, and the run stops at the first frame that has one. The
    // positions below are therefore those of a fresh spark, and front() has an element.
    ASSERT_TRUE(runUntil(4 * FRAMES_PER_SECOND, [&] {
        sparks = decorations(*layer().objectLayer, BattleFeedback::SPARK_Z);
        return !sparks.empty();
    })) << "no spark in four seconds of firing at the boss";
    EXPECT_LT(boss().hp, fullHp);
    const e2d::Node* spark = sparks.front();
    EXPECT_LT(spark->getPositionY(), boss().getPositionY()) << "at the shot's nose below the boss's centre";
    EXPECT_NEAR(spark->getPositionX(), craft().getPositionX(), craft().getContentSize().width / 2)
        << "in the column the craft fires up";
    app->advance(FRAMES_PER_SECOND / 2);
    // The spark may have left the layer by now, so its old pointer is compared as an address and
    // not followed.
    for (e2d::Node* left : decorations(*layer().objectLayer, BattleFeedback::SPARK_Z)) EXPECT_NE(left, spark) << "sparks fade and leave";
}

TEST_F(BattleFeedbackScenario, AHitFlashesTheCraftAndLeavesItVisible) {
    open(level(1, 1));
    startPlaying();
    const int hp = craft().hp;
    // A hit that took nothing would leave no flash to look for, so the test stops here.
    ASSERT_GT(craft().beDamaged(1), 0);
    EXPECT_EQ(craft().hp, hp - 1);
    bool hidden = false;
    // Returning false keeps the run going for the full quarter second, while hidden remembers a
    // single invisible frame.
    runUntil(FRAMES_PER_SECOND / 4, [&] {
        hidden = hidden || !craft().isVisible();
        return false;
    });
    EXPECT_TRUE(hidden) << "the craft blinks";
    app->advance(FRAMES_PER_SECOND / 4);
    EXPECT_TRUE(craft().isVisible()) << "and is back in full view after the flash";
    // No frame passes between these two hits, so the second arrives while the first one's flash is
    // still running.
    craft().beDamaged(1);
    craft().beDamaged(1);
    app->advance(FRAMES_PER_SECOND / 2);
    EXPECT_TRUE(craft().isVisible()) << "a hit during a flash leaves no craft hidden";
}

TEST_F(BattleFeedbackScenario, EachGalaxyHasItsOwnTrackAndOthersTheCommonOne) {
    EXPECT_EQ(BattleFeedback::battleTrack(1), "bgm_galaxy_1.ogg");
    EXPECT_EQ(BattleFeedback::battleTrack(3), "bgm_galaxy_3.ogg");
    EXPECT_EQ(BattleFeedback::battleTrack(99), AppConst::SOUND_BGM);
}

} // namespace
} // namespace scenario
