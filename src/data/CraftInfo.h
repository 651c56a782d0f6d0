// One craft of the catalogue. Per-level lists hold entry L-1 for level L.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

struct CraftInfo {
    // 0 means "no record": lookups of unknown ids hand back this empty state.
    int id = 0;
    std::string name;
    // Picks the sprite sheet "craft_<textureId>.plist".
    int textureId = 0;
    int HP = 0;
    // Hit points added to HP at each level.
    std::vector<int> armor;
    std::vector<int> slots;
    // Cost of the step from level L to L+1; a level without an entry is the top one.
    std::vector<int> upgPrice;
    int price = 0;
    // The vulnerable point per level, in the craft picture's pixels.
    std::vector<e2d::Vec2> deadPoints;
    // Gun slot positions per level, in the craft picture's pixels.
    std::vector<std::vector<e2d::Vec2>> slotPositions;
};

} // namespace kt_game_skyrift
