// Judging a won level the way the offline game does, plus the one check the
// offline game cannot make: whether the time could have been flown at all
// with the player's craft and bullet type at their levels.
#pragma once

#include <vector>

#include "server/rules/GameContent.h"

namespace skyrift::server {

struct ScoreVerdict {
    int stars = 0;
    int bonus = 0;
    int gold = 0;
};

class ScoreJudge {
public:
    // The game advances one step per frame at this rate; guns count in steps.
    static constexpr int STEPS_PER_SECOND = 60;
    // 3 stars at or under the tightest time, 2 under the middle, 1 under the loosest.
    static int starsForTime(int time, const std::vector<int>& timeStar);
    // BONUS_RATE[stars-1] x (two-star time - time), rounded half away from zero, for 2 or 3 stars.
    static int timeBonus(int stars, int time, int twoStarTime);
    static ScoreVerdict judge(const LevelStats& level, int time);

    // The fewest whole seconds on the level clock in which every gun firing on
    // cool-down could bring the boss's hit points to zero: the first volley
    // leaves at step 0 and one more every ceil(reload x 60) + 1 steps. -1 when
    // the craft or bullet type cannot be flown at those levels (no guns, no damage).
    static int fastestClearSeconds(const ItemStats& craft, int craftLevel, const ItemStats& bullet,
                                   int bulletLevel, int bossHP);
};

} // namespace skyrift::server
