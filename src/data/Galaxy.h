// One galaxy of the map: its title, the level that unlocks the next galaxy and
// the positions of its level buttons (level n at entry n-1).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

struct Galaxy {
    int id = 0;
    std::string name;
    int unlockNext = 10;
    std::vector<e2d::Vec2> points;
};

} // namespace kt_game_skyrift
