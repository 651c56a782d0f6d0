// Winning and losing a level, the result popup and what is saved.
#include <gmock/gmock.h>

#include "GameScenario.h"
#include "PopupQuery.h"
#include "data/DateTimeUtil.h"

namespace scenario {
namespace {

using testing::Contains;

class WinAndLoss : public GameScenario {
protected:
    // Keeps the craft under the boss, a little below it, so every shot of
    // every slot flies into it.
    void stayUnderTheBoss() {
        const e2d::Vec2 target(boss().getPositionX(), VisibleRect::bottom().y + 120);
        steerTo(target);
    }

    // The offline rules, from the level file: stars by the star times, and a
    // bonus measured from the two-star time for two or more stars.
    static void expectOfflineResult(const ResultInfo& result, const LevelInfo& info) {
        ASSERT_EQ(info.time_star.size(), 3u);
        int stars = 0;
        if (result.time <= info.time_star[2]) {
            stars = 3;
        } else if (result.time <= info.time_star[1]) {
            stars = 2;
        } else if (result.time <= info.time_star[0]) {
            stars = 1;
        }
        EXPECT_EQ(result.stars, stars);
        EXPECT_EQ(result.gold, info.gold);
        const float rates[] = {0.0f, 0.2f, 0.3f};
        const int bonus = stars > 1
                              ? static_cast<int>(std::lround(
                                    rates[stars - 1] * static_cast<float>(info.time_star[1] - result.time)))
                              : 0;
        EXPECT_EQ(result.bonus, bonus);
    }
};

TEST_F(WinAndLoss, ACraftUnderTheBossWithItsGunsFiringWins) {
    returningPlayer();
    const LevelInfo info = level(1, 1);
    open(info);
    const int goldBefore = UserInfo::getInstance()->gold;
    startPlaying();

    const bool ended = runUntil(240 * FRAMES_PER_SECOND, [&] {
        if (manager().state == STATE_PLAYING) {
            stayUnderTheBoss();
        }
        return manager().state == STATE_ENDED;
    });
    ASSERT_TRUE(ended) << "the boss should fall within four minutes";
    ASSERT_TRUE(manager().isWin);
    const ResultInfo result = manager().result;
    EXPECT_EQ(result.time, hud().seconds);
    EXPECT_GT(result.time, 0);
    expectOfflineResult(result, info);

    // The popup comes 3 s after the end and slides in from the left in 0.5 s.
    app->advanceSeconds(2.9f);
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->getPositionX(), 0.0f);
    app->advanceSeconds(0.7f);
    EXPECT_EQ(popup->getPosition(), VisibleRect::leftBottom());
    EXPECT_TRUE(layer().inputBlocked);

    const std::vector<std::string> texts = textsOf(*popup);
    EXPECT_THAT(texts, Contains(DateTimeUtil::convertTimeToString(result.time)));
    EXPECT_THAT(texts, Contains(std::to_string(result.gold)));
    EXPECT_THAT(texts, Contains(std::to_string(result.bonus)));
    EXPECT_THAT(texts, Contains(std::to_string(result.gold + result.bonus)));
    EXPECT_THAT(texts, Contains("Level 1-1"));
    EXPECT_EQ(earnedStars(*popup), result.stars);
    ASSERT_NE(popup->getNextButton(), nullptr);
    EXPECT_NE(popup->getFacebookButton(), nullptr);
    EXPECT_NE(popup->getGoogleButton(), nullptr);

    // Saved: gold with the bonus, the level cleared, its best time and stars,
    // all of it back from the store after a restart.
    UserInfo* profile = UserInfo::getInstance();
    EXPECT_EQ(profile->gold, goldBefore + result.gold + result.bonus);
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath(storePath);
    profile->getDataFromCache();
    EXPECT_EQ(profile->gold, goldBefore + result.gold + result.bonus);
    ASSERT_TRUE(profile->scoreInfos.count(1));
    EXPECT_EQ(profile->scoreInfos[1]->currentLevel, 1);
    EXPECT_EQ(profile->scoreInfos[1]->bestTimes[0], result.time);
    EXPECT_EQ(profile->scoreInfos[1]->numStars[0], result.stars);
    EXPECT_EQ(hud().goldLabel->getString(), std::to_string(goldBefore + result.gold + result.bonus));
}

TEST_F(WinAndLoss, ACraftParkedInAStreamOfBulletsLoses) {
    open(level(1, 1));
    const int goldBefore = UserInfo::getInstance()->gold;
    startPlaying();
    const e2d::Vec2 parked = craft().getPosition();
    const int hpAtStart = craft().hp;

    const bool ended = runUntil(120 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_ENDED; });
    ASSERT_TRUE(ended) << "the pattern's bullets should wear the craft down";
    EXPECT_FALSE(manager().isWin);
    EXPECT_EQ(craft().getPosition(), parked);
    EXPECT_LT(craft().hp, hpAtStart);

    app->advanceSeconds(3.6f);
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPosition(), VisibleRect::leftBottom());
    EXPECT_NE(popup->getReplayButton(), nullptr);
    EXPECT_NE(popup->getExitButton(), nullptr);
    EXPECT_EQ(popup->getNextButton(), nullptr);
    EXPECT_EQ(popup->getFacebookButton(), nullptr);
    EXPECT_EQ(popup->getGoogleButton(), nullptr);
    EXPECT_EQ(manager().result.gold, 0);
    EXPECT_EQ(manager().result.stars, 0);
    EXPECT_EQ(UserInfo::getInstance()->gold, goldBefore) << "a loss saves nothing";
}

} // namespace
} // namespace scenario
