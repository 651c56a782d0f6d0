// GamepadState: the dead zone.
#include "engine/event/GamepadState.h"

#include <algorithm>
#include <cmath>

namespace e2d {

namespace {

float withoutDeadZone(float raw) {
    // NaN would pass through both the clamp and the dead-zone comparison, so it counts as a stick
    // at rest.
    if (!std::isfinite(raw)) return 0;
    const float clamped = std::clamp(raw, -1.0f, 1.0f);
    const float travel = std::fabs(clamped);
    if (travel < GamepadState::DEAD_ZONE) return 0;
    // Raw -0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and copysign makes it -0.5.
    return std::copysign((travel - GamepadState::DEAD_ZONE) / (1 - GamepadState::DEAD_ZONE), clamped);
}

} // namespace

void GamepadState::setLeftStickFromAxes(float x, float yDown) {
    leftStick_ = Vec2(withoutDeadZone(x), -withoutDeadZone(yDown));
}

} // namespace e2d
