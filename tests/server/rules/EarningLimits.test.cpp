// The caps on gold, worked out from a small catalogue by hand: the best pay
// of a level is its win at the fastest clear the strongest items allow.
#include "server/rules/EarningLimits.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

std::unique_ptr<GameContent> twoLevels() {
    return GameContent::fromTexts(
        R"({"Craft":[{"id":1,"price":60,"upgPrice":[10],"slots":[1,2]},{"id":2,"price":9,"slots":[1]}]})",
        R"({"Bullet":[{"id":1,"price":40,"upgPrice":[5],"damage":[10,20],"reload":[0.25,0.25]}]})",
        R"({"Boss":[{"id":1,"HP":1200},{"id":2,"HP":600}]})", R"({"Galaxy":[{"id":1}]})",
        {{"1_1.json", R"({"Level":{"bossId":1,"gold":30,"time_star":[90,60,40]}})"},
         {"1_2.json", R"({"Level":{"bossId":2,"gold":50,"time_star":[60,45,30]}})"}});
}

TEST(EarningLimits, BestPayCampaignAndHourComeFromTheContent) {
    auto content = twoLevels();
    ASSERT_EQ(content->allLevels().size(), 2u);
    const LevelStats& first = *content->level(1, 1);
    const LevelStats& second = *content->level(1, 2);
    // Two guns of 20 every 16 steps: 30 volleys for 1200 HP (29 x 16 / 60 = 7 s), 15 for 600 (3 s).
    EXPECT_EQ(EarningLimits::fastestClearWithAnything(*content, first), 7);
    EXPECT_EQ(EarningLimits::fastestClearWithAnything(*content, second), 3);
    // 30 + 0.3 x (60 - 7) = 30 + 16; 50 + 0.3 x (45 - 3) = 50 + 13.
    EXPECT_EQ(EarningLimits::bestPay(*content, first), 46);
    EXPECT_EQ(EarningLimits::bestPay(*content, second), 63);
    EarningLimits limits(*content);
    EXPECT_EQ(limits.campaignGold(), 46 + 63);
    // The second level, won every 3 s for an hour, pays the most.
    EXPECT_EQ(limits.goldPerHour(), 1200 * 63);
    EXPECT_EQ(EarningLimits().goldPerHour(), 0) << "no content, nothing to earn";
}

TEST(EarningLimits, AWinIsPaidWhatTheHourHasLeftBonusFirst) {
    struct Case {
        const char* what;
        int64_t start, gold, now;
        int paidGold, paidBonus;
        int64_t startAfter, goldAfter;
    };
    const Case cases[] = {
        {"room for all", 1000, 0, 1000, 30, 10, 1000, 40},
        {"room for exactly all", 1000, 60, 2000, 30, 10, 1000, 100},
        {"the bonus is cut first", 1000, 65, 2000, 30, 5, 1000, 100},
        {"then the gold", 1000, 80, 2000, 20, 0, 1000, 100},
        {"nothing left", 1000, 100, 2000, 0, 0, 1000, 100},
        {"the last second of the window", 1000, 100, 4599, 0, 0, 1000, 100},
        {"a new window", 1000, 100, 4600, 30, 10, 4600, 40},
        {"a clock behind the window's start keeps it", 5000, 100, 4000, 0, 0, 5000, 100},
    };
    for (const Case& c : cases) {
        EarningWindow window{c.start, c.gold};
        ScoreVerdict verdict;
        verdict.gold = 30;
        verdict.bonus = 10;
        verdict.stars = 3;
        EarningLimits::payInside(window, c.now, 100, verdict);
        EXPECT_EQ(verdict.gold, c.paidGold) << c.what;
        EXPECT_EQ(verdict.bonus, c.paidBonus) << c.what;
        EXPECT_EQ(verdict.stars, 3) << c.what;
        EXPECT_EQ(window.start, c.startAfter) << c.what;
        EXPECT_EQ(window.gold, c.goldAfter) << c.what;
    }
}

} // namespace
} // namespace skyrift::server
