// Judging a won level the way the offline game does, plus the one check the offline game cannot
// make: whether the time could have been flown at all with the player's craft and bullet type at
// their ...
#include "server/rules/ScoreJudge.h"

#include <algorithm>
#include <cmath>

#include "data/ResultRules.h"

namespace skyrift::server {

namespace {

constexpr int MAX_GUN_SLOTS = 5;

} // namespace

int ScoreJudge::starsForTime(int time, const std::vector<int>& timeStar) {
    return kt_game_skyrift::ResultRules::starsForTime(time, timeStar);
}

int ScoreJudge::timeBonus(int stars, int time, int twoStarTime) {
    return kt_game_skyrift::ResultRules::timeBonus(stars, time, twoStarTime,
                                                   kt_game_skyrift::ResultRules::DEFAULT_BONUS_RATE);
}

ScoreVerdict ScoreJudge::judge(const LevelStats& level, int time) {
    ScoreVerdict verdict;
    verdict.gold = level.gold;
    // Fewer than three time limits give a verdict with the gold but no stars or bonus; the check
    // also covers the read of timeStar[1] below.
    if (level.timeStar.size() < 3) return verdict;
    verdict.stars = starsForTime(time, level.timeStar);
    verdict.bonus = timeBonus(verdict.stars, time, level.timeStar[1]);
    return verdict;
}

int ScoreJudge::fastestClearSeconds(const ItemStats& craft, int craftLevel, const ItemStats& bullet,
                                    int bulletLevel, int bossHP) {
    // Levels count from 1. A level outside the list yields a zero, static because a reference to
    // it is returned; for slots or damage that ends in -1.
    auto at = [](const auto& list, int level) -> decltype(list[0]) {
        static const std::remove_cvref_t<decltype(list[0])> none{};
        return level >= 1 && static_cast<size_t>(level) <= list.size() ? list[static_cast<size_t>(level - 1)]
                                                                       : none;
    };
    const int slots = std::min(at(craft.slots, craftLevel), MAX_GUN_SLOTS);
    const int damage = at(bullet.damage, bulletLevel);
    const float reload = at(bullet.reload, bulletLevel);
    if (slots <= 0 || damage <= 0 || reload < 0.0f) return -1;
    if (bossHP <= 0) return 0;
    const long long perVolley = static_cast<long long>(slots) * damage;
    // Rounded up, as a partly needed volley must still be fired. With 5 slots, damage 20 and 950
    // hit points, a volley takes 100 and 10 are needed; a reload of 0.5 gives 31 steps between
    // them, so 9 x 31 = 279 steps, or 4 whole seconds.
    const long long volleys = (bossHP + perVolley - 1) / perVolley;
    const long long stepsBetween = static_cast<long long>(std::ceil(reload * 60.0f)) + 1;
    return static_cast<int>((volleys - 1) * stepsBetween / STEPS_PER_SECOND);
}

} // namespace skyrift::server
