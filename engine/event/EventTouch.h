// EventTouch: one phase (began, moved, ended, cancelled) of one or more fingers.
#pragma once

#include <vector>

#include "engine/event/Event.h"

namespace e2d {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::TOUCH), code_(code), touches_(touches) {}

    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    // Not retained: the input source owns the touches for the dispatch.
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

} // namespace e2d
