// Event: what the dispatcher routes to listeners (a touch phase, a key, a named custom event).
//
// Input sources build an event on the stack and hand it to
// EventDispatcher::dispatchEvent; the dispatcher sets the current target
// (the node the listener being called is bound to) before each callback.
#pragma once

#include "engine/base/Ref.h"

namespace e2d {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    // No further listener hears this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called, or nullptr for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace e2d
