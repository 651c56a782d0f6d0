#include "server/rules/ScoreJudge.h"

#include <algorithm>
#include <cmath>

namespace skyrift::server {

namespace {

// The same rates the client's offline result uses, in single precision as it computes them.
constexpr float BONUS_RATE[] = {0.0f, 0.2f, 0.3f};
constexpr int MAX_GUN_SLOTS = 5;

} // namespace

int ScoreJudge::starsForTime(int time, const std::vector<int>& timeStar) {
    if (timeStar.size() < 3) return 0;
    if (time <= timeStar[2]) return 3;
    if (time <= timeStar[1]) return 2;
    if (time <= timeStar[0]) return 1;
    return 0;
}

int ScoreJudge::timeBonus(int stars, int time, int twoStarTime) {
    if (stars <= 1 || stars > 3) return 0;
    const float bonus = BONUS_RATE[stars - 1] * static_cast<float>(twoStarTime - time);
    return static_cast<int>(std::round(bonus));
}

ScoreVerdict ScoreJudge::judge(const LevelStats& level, int time) {
    ScoreVerdict verdict;
    verdict.gold = level.gold;
    if (level.timeStar.size() < 3) return verdict;
    verdict.stars = starsForTime(time, level.timeStar);
    verdict.bonus = timeBonus(verdict.stars, time, level.timeStar[1]);
    return verdict;
}

int ScoreJudge::fastestClearSeconds(const ItemStats& craft, int craftLevel, const ItemStats& bullet,
                                    int bulletLevel, int bossHP) {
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
    const long long volleys = (bossHP + perVolley - 1) / perVolley;
    const long long stepsBetween = static_cast<long long>(std::ceil(reload * 60.0f)) + 1;
    return static_cast<int>((volleys - 1) * stepsBetween / STEPS_PER_SECOND);
}

} // namespace skyrift::server
