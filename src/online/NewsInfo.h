// One news message from the game server.
#pragma once

#include <string>

namespace kt_game_skyrift {

struct NewsInfo {
    int id = 0;
    std::string message;
    // Server seconds.
    int time = 0;
};

} // namespace kt_game_skyrift
