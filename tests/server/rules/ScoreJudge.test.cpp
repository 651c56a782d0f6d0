/*
 * Checks the verdict on a won level and the shortest time in which a craft could bring down a
 * boss. The verdict compares the time with the level's star times; the shortest time counts
 * volleys and spaces them out in steps of 1/60 s. Both run on small hand-made stats.
 */
#include "server/rules/ScoreJudge.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

TEST(ScoreJudge, StarsAndBonusFollowTheOfflineRules) {
    LevelStats level;
    level.gold = 25;
    level.timeStar = {60, 45, 30};
    struct Case {
        int time, stars, bonus;
    };
    // The bonus counts the seconds below the middle star time, 45, at 0.3 each with three stars
    // and 0.2 with two. Star limits are inclusive: 45 s still earns two stars, 46 s only one.
    const Case cases[] = {
        {30, 3, 5},  // 0.3 x 15 = 4.5, halves go away from zero
        {10, 3, 11}, // 0.3 x 35 = 10.5
        {31, 2, 3},  // 0.2 x 14 = 2.8
        {44, 2, 0},  // 0.2 x 1 = 0.2
        {45, 2, 0},  {46, 1, 0}, {60, 1, 0}, {61, 0, 0},
    };
    for (const Case& c : cases) {
        ScoreVerdict verdict = ScoreJudge::judge(level, c.time);
        EXPECT_EQ(verdict.stars, c.stars) << c.time;
        EXPECT_EQ(verdict.bonus, c.bonus) << c.time;
        EXPECT_EQ(verdict.gold, 25) << "the level's gold comes whatever the time";
    }
    level.timeStar = {60, 45};
    EXPECT_EQ(ScoreJudge::judge(level, 10).stars, 0) << "a level without three star times gives no stars";
    EXPECT_EQ(ScoreJudge::judge(level, 10).gold, 25);
}

TEST(ScoreJudge, FastestClearCountsVolleysOnTheGunsCoolDown) {
    ItemStats craft, bullet;
    // The lists are indexed by level starting at 1, so craft level 2 has three slots and bullet
    // level 2 does 20 damage every 0.2 s.
    craft.slots = {1, 3, 9};
    bullet.damage = {10, 20};
    bullet.reload = {0.25f, 0.2f};
    struct Case {
        int craftLevel, bulletLevel, bossHP, seconds;
    };
    // The first volley fires at step 0, so there is one gap fewer than volleys, and the fraction
    // is dropped. With five guns of 20, 1200 / 100 = 12 volleys, and 11 x 13 / 60 = 2.4 gives 2.
    const Case cases[] = {
        // one gun, 10 a shot: 120 volleys, 16 steps apart (ceil(15) + 1): 119 x 16 / 60 = 31.7
        {1, 1, 1200, 31},
        // three guns, 20 a shot, 13 steps apart: 20 volleys, 19 x 13 / 60 = 4.1
        {2, 2, 1200, 4},
        // nine slots count as five: 12 volleys
        {3, 2, 1200, 2},
        {1, 1, 10, 0}, // one volley, at step 0
        {1, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreJudge::fastestClearSeconds(craft, c.craftLevel, bullet, c.bulletLevel, c.bossHP),
                  c.seconds)
            << c.craftLevel << "/" << c.bulletLevel << "/" << c.bossHP;
    EXPECT_EQ(ScoreJudge::fastestClearSeconds(craft, 4, bullet, 1, 1200), -1)
        << "a craft level without slots";
    EXPECT_EQ(ScoreJudge::fastestClearSeconds(craft, 1, bullet, 3, 1200), -1)
        << "a bullet level without damage";
    EXPECT_EQ(ScoreJudge::fastestClearSeconds(craft, 0, bullet, 1, 1200), -1);
}

} // namespace
} // namespace skyrift::server
