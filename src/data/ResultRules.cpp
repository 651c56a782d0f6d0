// ResultRules: the stars and the time bonus of a won level, as the game's offline result and its
// server's score judge both count them.
#include "data/ResultRules.h"

#include <cmath>

namespace kt_game_skyrift {

int ResultRules::starsForTime(int time, const std::vector<int>& timeStar) {
    if (timeStar.size() < 3) return 0;
    if (time <= timeStar[2]) return 3;
    if (time <= timeStar[1]) return 2;
    if (time <= timeStar[0]) return 1;
    return 0;
}

int ResultRules::timeBonus(int stars, int time, int twoStarTime, std::span<const float> rates) {
    if (stars <= 1 || static_cast<size_t>(stars - 1) >= rates.size()) return 0;
    // With 2 stars, rate 0.2, limit 60 and time 45: 0.2 x 15 = 3.
    const float bonus = rates[static_cast<size_t>(stars - 1)] * static_cast<float>(twoStarTime - time);
    return static_cast<int>(std::round(bonus));
}

} // namespace kt_game_skyrift
