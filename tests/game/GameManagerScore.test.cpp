// Stars, time bonus and the progress an offline win saves.
#include <gtest/gtest.h>

#include "data/AppConst.h"
#include "data/DataFixture.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "game/GameManager.h"

namespace kt_game_skyrift::testing {
namespace {

// Checks what a finished level earns and what a win changes in the player's profile. The first
// half feeds a result and a level's star times to the offline rules, which fill in stars, gold and
// bonus without touching the profile sandbox. The second half hands finished results to
// updateAfterWin and reads the stored profile: gold, galaxy progress, best times and the flag for
// a completed game.
struct ScoreCase {
    int time;
    int stars;
    int bonus;
};

class OfflineRules : public ::testing::TestWithParam<ScoreCase> {};

// Star times are inclusive limits: 30 still gives three stars, 31 gives two, 46 one and 61 none.
// The bonus is a tenth per star of the seconds saved: at time 0, 0.3 x 45 = 13.5 becomes 14; at
// 42, 0.2 x 3 = 0.6 becomes 1, but at 43, 0.4 becomes 0.
TEST_P(OfflineRules, StarsAndBonusFollowTheStarTimes) {
    LevelInfo level;
    level.gold = 40;
    level.time_star = {60, 45, 30};
    ResultInfo result;
    result.isWin = true;
    result.time = GetParam().time;
    GameManager::applyOfflineRules(result, level);
    EXPECT_EQ(result.stars, GetParam().stars) << "time " << GetParam().time;
    EXPECT_EQ(result.bonus, GetParam().bonus) << "time " << GetParam().time;
    // The level's gold is paid for every win, starred or not.
    EXPECT_EQ(result.gold, 40);
}

// 0.3 x 15 = 4.5 rounds away from zero to 5; the bonus is always measured from the two-star time.
INSTANTIATE_TEST_SUITE_P(StarTimes60_45_30, OfflineRules,
                         ::testing::Values(ScoreCase{0, 3, 14}, ScoreCase{29, 3, 5}, ScoreCase{30, 3, 5},
                                           ScoreCase{31, 2, 3}, ScoreCase{42, 2, 1}, ScoreCase{43, 2, 0},
                                           ScoreCase{44, 2, 0}, ScoreCase{45, 2, 0}, ScoreCase{46, 1, 0},
                                           ScoreCase{60, 1, 0}, ScoreCase{61, 0, 0}, ScoreCase{600, 0, 0}));

TEST(OfflineRulesEdges, LossEarnsNothing) {
    LevelInfo level;
    level.gold = 40;
    level.time_star = {60, 45, 30};
    ResultInfo result;
    result.isWin = false;
    // Fast enough for three stars, so only the loss can be what holds the reward back.
    result.time = 10;
    GameManager::applyOfflineRules(result, level);
    EXPECT_EQ(result.gold + result.bonus + result.stars, 0);
}

TEST(OfflineRulesEdges, LevelWithoutThreeStarTimesGivesGoldButNoStars) {
    LevelInfo level;
    level.gold = 25;
    // Time 10 beats both limits, yet stars need all three entries; a shorter list gives none, and
    // so no bonus either.
    level.time_star = {60, 45};
    ResultInfo result;
    result.isWin = true;
    result.time = 10;
    GameManager::applyOfflineRules(result, level);
    EXPECT_EQ(result.gold, 25);
    EXPECT_EQ(result.stars, 0);
    EXPECT_EQ(result.bonus, 0);
}

TEST(OfflineRulesEdges, HalvesRoundAwayFromZeroInSinglePrecision) {
    // 0.3f x 15 is exactly 4.5 in single precision: rounding half to even would give 4.
    EXPECT_EQ(GameManager::timeBonus(3, 15, 30), 5);
    EXPECT_EQ(GameManager::timeBonus(3, 25, 30), 2); // 0.3 x 5 = 1.5
    EXPECT_EQ(GameManager::timeBonus(2, 40, 45), 1); // 0.2 x 5 = 1.0
    EXPECT_EQ(GameManager::timeBonus(1, 10, 45), 0); // one star earns no bonus
}

// Starts from a player in galaxy 1 of two, with 100 gold and level 3 cleared. In both galaxies
// level 10 is the one that unlocks what comes next.
class ProgressAfterWin : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        fillCatalogues(0, 0, 2);
        GalaxyData::galaxies[1].unlockNext = 10;
        GalaxyData::galaxies[2].unlockNext = 10;
        UserInfo& user = *UserInfo::getInstance();
        user.galaxyId = 1;
        user.gold = 100;
        info(1).currentLevel = 3;
        // A static flag that outlives the test, so it is put into a known state here.
        AppConst::IS_COMPLETE_ALL_LEVELS = false;
    }

    // Returns the profile's own entry, so writing to it changes the stored progress. A galaxy
    // without an entry gets a fresh one on first use.
    static GalaxyScoreInfo& info(int galaxy) {
        auto& slot = UserInfo::getInstance()->scoreInfos[galaxy];
        if (!slot) {
            slot = std::make_shared<GalaxyScoreInfo>();
            slot->galaxyId = galaxy;
        }
        return *slot;
    }

    static ResultInfo won(int galaxy, int level, int time, int stars, int gold, int bonus) {
        ResultInfo r;
        r.galaxyId = galaxy;
        r.level = level;
        r.isWin = true;
        r.time = time;
        r.stars = stars;
        r.gold = gold;
        r.bonus = bonus;
        return r;
    }
};

// Level 4 follows the cleared level 3, so progress moves on, and gold becomes 100 + 40 + 2 = 142.
// Times and stars are stored by level - 1, hence index 3.
TEST_F(ProgressAfterWin, ClearingTheNextLevelAdvancesTheGalaxyAndPaysGoldAndBonus) {
    ResultInfo r = won(1, 4, 33, 2, 40, 2);
    GameManager::getInstance()->updateAfterWin(r);
    EXPECT_EQ(info(1).currentLevel, 4);
    EXPECT_EQ(UserInfo::getInstance()->gold, 142);
    EXPECT_EQ(info(1).bestTimes[3], 33);
    EXPECT_EQ(info(1).numStars[3], 2);
}

// Level 2 lies below currentLevel 3, so winning it again must not set progress back to 2.
TEST_F(ProgressAfterWin, ReplayingAClearedLevelLeavesProgressAlone) {
    ResultInfo r = won(1, 2, 20, 3, 40, 5);
    GameManager::getInstance()->updateAfterWin(r);
    EXPECT_EQ(info(1).currentLevel, 3);
    EXPECT_EQ(UserInfo::getInstance()->galaxyId, 1);
}

// Going from 9 to 10 reaches unlockNext: the player moves to galaxy 2, which starts at level 0,
// while galaxy 1 keeps its 10.
TEST_F(ProgressAfterWin, TheUnlockingLevelOpensTheNextGalaxy) {
    info(1).currentLevel = 9;
    ResultInfo r = won(1, 10, 50, 1, 40, 0);
    GameManager::getInstance()->updateAfterWin(r);
    EXPECT_EQ(UserInfo::getInstance()->galaxyId, 2);
    EXPECT_EQ(info(2).currentLevel, 0);
    EXPECT_EQ(info(1).currentLevel, 10);
    EXPECT_FALSE(AppConst::IS_COMPLETE_ALL_LEVELS);
}

// No galaxy follows the second, so the same step sets the completion flag and the player stays in
// galaxy 2.
TEST_F(ProgressAfterWin, TheUnlockingLevelOfTheLastGalaxyCompletesTheGame) {
    UserInfo::getInstance()->galaxyId = 2;
    info(2).currentLevel = 9;
    ResultInfo r = won(2, 10, 50, 1, 40, 0);
    GameManager::getInstance()->updateAfterWin(r);
    EXPECT_TRUE(AppConst::IS_COMPLETE_ALL_LEVELS);
    EXPECT_EQ(UserInfo::getInstance()->galaxyId, 2);
    // Put back by hand so that the flag does not leak into tests outside this fixture.
    AppConst::IS_COMPLETE_ALL_LEVELS = false;
}

} // namespace
} // namespace kt_game_skyrift::testing
