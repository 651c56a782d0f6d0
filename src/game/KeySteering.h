// KeySteering: the craft steered by keys or a gamepad instead of a finger.
//
// The arrows and WASD (and a gamepad's d-pad) push the craft in their
// directions; a gamepad's left stick pushes it as far as it is tilted. Flat
// out, the craft goes at the finger's top speed: the 6 points per frame a
// quick thumb slides it (the autoplay pilot's thumb), 360 points a second,
// the same along a diagonal.
//
// A finger has two states a key does not: resting on the glass and lifted.
// Here the "finger" comes down with the first push of a steering key or the
// stick and stays down while the craft stands still (keys released, stick
// centred), as a resting finger does: standing under the boss is how a level
// is flown. It is lifted by a press of Enter, Space or the gamepad's A
// during play, which dims the screen into slow mode with its pause button,
// as lifting a finger does; the next push sets it down again at full speed,
// and Enter, Space or A in slow mode press the pause button.
//
// Depends on the engine's key events and GamepadState; nothing of the game.
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/event/EventKeyboard.h"

namespace kt_game_skyrift {

class KeySteering {
public:
    // Points per second at full push: 6 points per 1/60 s frame.
    static constexpr float TOP_SPEED = 360;

    // Key events: true when the key steers (and was taken).
    bool keyPressed(e2d::EventKeyboard::KeyCode key, e2d::EventKeyboard::Source source);
    bool keyReleased(e2d::EventKeyboard::KeyCode key, e2d::EventKeyboard::Source source);
    // Enter, Space (and so the gamepad's A).
    static bool isLiftKey(e2d::EventKeyboard::KeyCode key);
    // Lets go of every held key (the level lost the keyboard's attention).
    void releaseAll();

    // The push now, each axis from -1 to 1 (y up), at most 1 long.
    e2d::Vec2 push() const;
    // How far the craft goes in `seconds` at the push now.
    e2d::Vec2 travel(float seconds) const { return push() * (TOP_SPEED * seconds); }

private:
    enum Direction { LEFT, RIGHT, UP, DOWN, DIRECTIONS };
    static int directionOf(e2d::EventKeyboard::KeyCode key);

    // How many keys hold each direction (an arrow and its letter may both be down).
    std::array<int, DIRECTIONS> held{};
};

} // namespace kt_game_skyrift
