// One boss of the catalogue; its id is also the boss kind that picks the boss class.
#pragma once

#include <string>

namespace kt_game_skyrift {

struct BossInfo {
    int id = 0;
    // Picks the sprite sheet "boss_<textureId>.plist".
    int textureId = 0;
    int HP = 0;
    // Default pictures of the boss's pattern-driven and straight-line bullets.
    std::string action_bullet_texture;
    std::string simple_bullet_texture;
};

} // namespace kt_game_skyrift
