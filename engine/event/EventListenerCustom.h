// EventListenerCustom: hears the custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventListener.h"

namespace e2d {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    [[nodiscard]] static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

    // Called by the dispatcher.
    void invoke(EventCustom* event) const;

protected:
    // The event name becomes the listener ID, which has no setter, so a listener keeps one name
    // for life.
    EventListenerCustom(const std::string& eventName, const Callback& callback)
        : EventListener(Type::CUSTOM, eventName), callback_(callback) {}

private:
    // Holds its own copy of the function: values it captures live as long as the listener,
    // captured raw pointers are not kept alive.
    Callback callback_;
};

} // namespace e2d
