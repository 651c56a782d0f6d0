// ResultRules: the stars and the time bonus of a won level, as the game's
// offline result and its server's score judge both count them.
//
// Depends on the standard library only: the server compiles it as it is.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace kt_game_skyrift {

class ResultRules {
public:
    ResultRules() = delete;

    // The bonus rates by stars - 1.
    static constexpr std::array<float, 3> DEFAULT_BONUS_RATE = {0.0f, 0.2f, 0.3f};

    // From the level's three star times (one, two, three stars: ever shorter);
    // 0 stars when the level gives fewer than three.
    static int starsForTime(int time, const std::vector<int>& timeStar);
    // rates[stars - 1] x (two-star time - time), in single precision and
    // rounded half away from zero; 0 for fewer than 2 stars or a star count
    // past the rates.
    static int timeBonus(int stars, int time, int twoStarTime, std::span<const float> rates);
};

} // namespace kt_game_skyrift
