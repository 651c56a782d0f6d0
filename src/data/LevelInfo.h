// One level as its file describes it; a value object passed into the game scene.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {

struct LevelInfo {
    int galaxyId = 0;
    // Level number within the galaxy, from 1.
    int level = 0;
    std::string background;
    int bossId = 0;
    std::string bulletml_file;
    int gold = 0;
    // Star time limits from the loosest to the tightest: t <= time_star[2] earns
    // three stars, t <= time_star[1] two, t <= time_star[0] one.
    std::vector<int> time_star;
};

} // namespace kt_game_skyrift
