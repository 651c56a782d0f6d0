// EventListenerKeyboard: the pressed and released callbacks.
#include "engine/event/EventListenerKeyboard.h"

#include "engine/base/Log.h"

namespace e2d {

// Gives keyboard listeners one shared id, so a single look-up finds them for each key event.
const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    // Either callback is enough, since the dispatcher tests the chosen one before calling it.
    if (!onKeyPressed && !onKeyReleased) {
        logTagged("event", "a keyboard listener needs onKeyPressed or onKeyReleased");
        return false;
    }
    return true;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    // Only the callbacks are copied: the clone of a disabled listener starts enabled and
    // unregistered.
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace e2d
