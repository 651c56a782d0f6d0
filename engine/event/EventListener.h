// EventListener: the callbacks one party registers with the dispatcher.
//
// A listener is registered once, either bound to a node (scene-graph
// priority) or with a fixed priority. The dispatcher retains it while it is
// registered. A disabled listener is skipped; a paused one is skipped too and
// follows its node's pause and resume.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace e2d {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    // Touch and keyboard listeners share one id per kind; custom listeners use the event name.
    const std::string& getListenerID() const { return listenerID_; }

    // False when a required callback is missing; such a listener is refused.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // ---- state kept by the dispatcher --------------------------------------
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isRegistered() const { return registered_; }
    // 0 for listeners bound to a node.
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    int getFixedPriority() const { return fixedPriority_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    Node* getAssociatedNode() const { return node_; }
    // Changes at every registration, so a dispatch can tell a listener that was
    // removed and added again from the one it started with.
    void setRegistrationSerial(unsigned serial) { registrationSerial_ = serial; }
    unsigned getRegistrationSerial() const { return registrationSerial_; }

protected:
    EventListener(Type type, const std::string& listenerID) : type_(type), listenerID_(listenerID) {}

private:
    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
    unsigned registrationSerial_ = 0;
};

} // namespace e2d
