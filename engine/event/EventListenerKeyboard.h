// EventListenerKeyboard: key presses and releases (the device back key is KEY_BACK).
#pragma once

#include <functional>

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

namespace e2d {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    [[nodiscard]] static EventListenerKeyboard* create();

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

} // namespace e2d
