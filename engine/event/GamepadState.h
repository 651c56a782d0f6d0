// GamepadState: where the gamepads' left sticks point now.
//
// Buttons are events (EventKeyboard); a stick is a position that steering
// reads every frame, so it is kept here: the stick last moved on any
// connected gamepad, y up like design points, each axis from -1 to 1, zero
// inside the dead zone. Main thread only.
//
// Depends on the engine's geometry only.
#pragma once

#include "engine/base/Geometry.h"

namespace e2d {

class GamepadState {
public:
    // Raw stick values below this (of full travel) are a stick at rest:
    // worn sticks do not rest at exactly zero.
    static constexpr float DEAD_ZONE = 0.25f;

    static Vec2 leftStick() { return leftStick_; }
    // Sets the stick from raw axes (-1..1, y down as the hardware reports):
    // the dead zone is taken out and the rest rescaled to reach 1 again.
    static void setLeftStickFromAxes(float x, float yDown);
    static void reset() { leftStick_ = Vec2::ZERO; }

private:
    static inline Vec2 leftStick_;
};

} // namespace e2d
