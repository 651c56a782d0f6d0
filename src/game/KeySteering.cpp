// KeySteering: held directions and the stick, as one push.
#include "game/KeySteering.h"

#include <algorithm>

#include "engine/event/GamepadState.h"

namespace kt_game_skyrift {

using Key = e2d::EventKeyboard::KeyCode;
using Source = e2d::EventKeyboard::Source;

// The result indexes the held counts. Other keys give -1, which callers must test before the cast
// to an unsigned index.
int KeySteering::directionOf(Key key) {
    switch (key) {
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_A:
        return LEFT;
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_D:
        return RIGHT;
    case Key::KEY_UP_ARROW:
    case Key::KEY_W:
        return UP;
    case Key::KEY_DOWN_ARROW:
    case Key::KEY_S:
        return DOWN;
    default:
        return -1;
    }
}

bool KeySteering::keyPressed(Key key, Source source) {
    const int direction = directionOf(key);
    if (direction < 0) return false;
    // The stick's arrows are for menus: the stick itself is read as a tilt.
    if (source == Source::GAMEPAD_STICK) return true;
    // A count, not a flag: with Left and A both down it is 2, and letting go of one still leaves
    // the push.
    ++held[static_cast<size_t>(direction)];
    return true;
}

bool KeySteering::keyReleased(Key key, Source source) {
    const int direction = directionOf(key);
    if (direction < 0) return false;
    // Its press was never counted, so its release must not take away a real key's hold.
    if (source == Source::GAMEPAD_STICK) return true;
    int& count = held[static_cast<size_t>(direction)];
    // A release can arrive after releaseAll has cleared its press; a count below zero would
    // swallow the next press.
    count = std::max(0, count - 1);
    return true;
}

bool KeySteering::isLiftKey(Key key) {
    return key == Key::KEY_ENTER || key == Key::KEY_SPACE;
}

void KeySteering::releaseAll() {
    held.fill(0);
}

// Opposite directions cancel to 0, and two keys for one direction push no harder than one.
e2d::Vec2 KeySteering::push() const {
    e2d::Vec2 keys(static_cast<float>((held[RIGHT] > 0) - (held[LEFT] > 0)),
                   static_cast<float>((held[UP] > 0) - (held[DOWN] > 0)));
    e2d::Vec2 total = keys + e2d::GamepadState::leftStick();
    const float length = total.length();
    // Right and up together give (1, 1), cut to about (0.71, 0.71); shorter pushes keep their
    // length, so a slight tilt stays slow.
    return length > 1 ? total / length : total;
}

} // namespace kt_game_skyrift
