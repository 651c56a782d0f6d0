// One finished level: what the result popup shows and what progress saving reads.
#pragma once

namespace kt_game_skyrift {

struct ResultInfo {
    int galaxyId = 0;
    int level = 0;
    bool isWin = false;
    // The level's reward.
    int gold = 0;
    // Time bonus on top of the gold.
    int bonus = 0;
    // Whole seconds on the HUD clock.
    int time = 0;
    // 0 to 3.
    int stars = 0;
};

} // namespace kt_game_skyrift
