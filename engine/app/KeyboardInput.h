// KeyboardInput: SDL key events as the engine's key events.
//
// Each key the game knows (letters, digits, arrows, Enter, Space, Tab; Tab
// with Shift held as a back tab) is dispatched pressed on key-down and released on key-up; Escape, Backspace
// and the keyboard's own back key are the device back key. A held key's
// repeats come as further presses of the arrows and letters (moving through
// a menu), never of Enter, Space or the back key, which act once per press.
//
// Depends on SDL's key codes and the engine's dispatcher.
#pragma once

#include "engine/event/EventKeyboard.h"

union SDL_Event;

namespace e2d {

class KeyboardInput {
public:
    // KEY_NONE for a key the game does not know. `modifiers` are SDL's
    // KMOD_ bits held with the key.
    static EventKeyboard::KeyCode translate(int sdlKeycode, int modifiers = 0);
    // Dispatches the event if it is a key the game knows; true when it was a key event.
    static bool handle(const SDL_Event& event);
};

} // namespace e2d
