// The play controller's state. There is deliberately no state 4.
#pragma once

namespace kt_game_skyrift {

enum GameState {
    STATE_READY = 1,
    STATE_PLAYING = 2,
    STATE_PAUSED = 3,
    STATE_ENDED = 5,
};

} // namespace kt_game_skyrift
