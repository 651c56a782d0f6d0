// The state of a level button on the galaxy map, shown by its colour.
#pragma once

namespace kt_game_skyrift {

enum StateButton {
    CURRENT = 0, // the next level to play: yellow
    LOCKED = 1,  // not reached yet: white, taps ignored
    PASSED = 2,  // cleared: green
};

} // namespace kt_game_skyrift
