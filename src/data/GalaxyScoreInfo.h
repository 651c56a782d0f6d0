// The player's progress in one galaxy.
#pragma once

#include <vector>

namespace kt_game_skyrift {

struct GalaxyScoreInfo {
    static constexpr int LEVEL_SLOTS = 10;

    int galaxyId = 0;
    // Highest cleared level; 0: unlocked with nothing cleared; -1: locked.
    int currentLevel = -1;
    // Per level (index level-1); a best time of 0 means "no time yet".
    std::vector<int> bestTimes = std::vector<int>(LEVEL_SLOTS, 0);
    std::vector<int> numStars = std::vector<int>(LEVEL_SLOTS, 0);
};

} // namespace kt_game_skyrift
