// EventKeyboard: a key pressed or released. The device back key arrives as KEY_BACK.
//
// A gamepad speaks through the same event: its buttons arrive as the keys
// they stand for (A as Enter, B as the back key, the d-pad as the arrows) and
// a push of its left stick as an arrow key too, for moving through menus.
// The source tells them apart, so that steering that reads the stick itself
// does not count the stick's arrows a second time.
#pragma once

#include "engine/event/Event.h"

namespace e2d {

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_BACKSPACE,
        KEY_TAB,
        // Tab with Shift held: the focus steps back.
        KEY_BACK_TAB,
        KEY_ENTER,
        KEY_SPACE,
        KEY_MENU,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
    };

    enum class Source { KEYBOARD, GAMEPAD_BUTTON, GAMEPAD_STICK };

    EventKeyboard(KeyCode keyCode, bool isPressed, Source source = Source::KEYBOARD)
        : Event(Type::KEYBOARD), keyCode_(keyCode), isPressed_(isPressed), source_(source) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return isPressed_; }
    Source getSource() const { return source_; }

private:
    KeyCode keyCode_;
    bool isPressed_;
    Source source_;
};

} // namespace e2d
