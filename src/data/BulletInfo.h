// One player bullet type of the catalogue. Per-level lists hold entry L-1 for level L.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {

struct BulletInfo {
    // 0 means "no record".
    int id = 0;
    std::string name;
    int textureId = 0;
    std::vector<float> speed;
    std::vector<int> damage;
    // Seconds between two shots of one slot.
    std::vector<float> reload;
    // Cost of the step from level L to L+1; no entry means top level.
    std::vector<int> upgPrice;
    int price = 0;
    // Sound played per shot; empty for records that came from the server's shop list.
    std::string sfx;
};

} // namespace kt_game_skyrift
