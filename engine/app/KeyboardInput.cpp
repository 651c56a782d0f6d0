// KeyboardInput: the key table and the dispatch.
#include "engine/app/KeyboardInput.h"

#include <SDL2/SDL.h>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"

namespace e2d {

using Key = EventKeyboard::KeyCode;

// An SDL key event is translated by its key code and modifiers, filtered for unwanted repeats and
// sent to the director's dispatcher as a press or a release. Nothing is remembered between events,
// so both functions are static.
Key KeyboardInput::translate(int sdlKeycode, int modifiers) {
    // Letters and digits are mapped by offset, which needs both enums to run without gaps: SDLK_c
    // is two past SDLK_a and becomes KEY_A + 2.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::KEY_A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::KEY_0) + (sdlKeycode - SDLK_0));
    switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return Key::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::KEY_ENTER;
    case SDLK_SPACE:
        return Key::KEY_SPACE;
    case SDLK_TAB:
        return (modifiers & KMOD_SHIFT) ? Key::KEY_BACK_TAB : Key::KEY_TAB;
    case SDLK_LEFT:
        return Key::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return Key::KEY_RIGHT_ARROW;
    case SDLK_UP:
        return Key::KEY_UP_ARROW;
    case SDLK_DOWN:
        return Key::KEY_DOWN_ARROW;
    case SDLK_MENU:
        return Key::KEY_MENU;
    default:
        return Key::KEY_NONE;
    }
}

bool KeyboardInput::handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const Key key = translate(event.key.keysym.sym, event.key.keysym.mod);
    // Still reported as handled, since it was a key event.
    if (key == Key::KEY_NONE) return true;
    const bool pressed = event.type == SDL_KEYDOWN;
    const bool once = key == Key::KEY_BACK || key == Key::KEY_ENTER || key == Key::KEY_SPACE;
    // Only repeated presses are dropped; the release always goes out.
    if (pressed && event.key.repeat && once) return true;
    EventKeyboard keyEvent(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&keyEvent);
    return true;
}

} // namespace e2d
