// The kind of a moving object on the battlefield; stored in every MovingBody,
// in one byte beside its flags.
#pragma once

#include <cstdint>

namespace kt_game_skyrift {

enum ObjectType : uint8_t {
    OBJECT_NONE = 0,
    OBJECT_CRAFT = 1,
    OBJECT_BOSS = 2,
    OBJECT_SIMPLE_BULLET = 3,
    OBJECT_ACTION_BULLET = 4,
    OBJECT_SHOT = 5,
};

} // namespace kt_game_skyrift
