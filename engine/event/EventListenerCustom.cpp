// EventListenerCustom: a named event and its callback.
#include "engine/event/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace e2d {

// Creates, checks, copies and runs a listener whose id is the event name, the key under which the
// dispatcher files and finds it.
EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new EventListenerCustom(eventName, callback);
    // The caller owns no reference; registering retains the listener, otherwise it goes when the
    // pool drains.
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::checkAvailable() const {
    if (!callback_) {
        logTagged("event", "custom listener for \"%s\" has no callback", getListenerID().c_str());
        return false;
    }
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const {
    // The copy is unregistered, so it can be added while the original still is.
    return create(getListenerID(), callback_);
}

void EventListenerCustom::invoke(EventCustom* event) const {
    if (callback_) callback_(event);
}

} // namespace e2d
