// EventDispatcher: routes touches, key releases and custom events to listeners.
//
// Touch listeners are one-by-one: the first listener whose began callback
// returns true claims that touch, and only it hears the touch's moved, ended
// and cancelled phases. A swallowing claimer hides the touch from the
// listeners after it. Listeners bound to a node (scene-graph priority) are
// asked in reverse draw order, the node drawn on top first, before those
// with a fixed priority > 0 and after those with a fixed priority < 0; fixed
// priorities are asked in ascending order.
//
// Listeners bound to a node pause and resume with it (Node::pause / resume
// and onEnter / onExit call pause- and resumeEventListenersForTarget) and are
// removed when it is cleaned up (removeEventListenersForTarget); a listener
// added to a node that is not running waits for the node's onEnter. Adding
// or removing listeners while dispatching is safe: new listeners take part
// from the next event, removed ones are not called again.
#pragma once

#include <functional>
#include <string>

namespace e2d {

class Event;
class EventCustom;
class EventKeyboard;
class EventListener;
class EventListenerCustom;
class Node;
class Scene;
class EventTouch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener joins in the draw order of `node` and lives until the node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority must not be 0 (0 is the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Convenience: a fixed-priority (1) custom listener; returns it for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Routes a touch, key or custom event.
    void dispatchEvent(Event* event);
    // The input sources' entry points (the window and headless loops, test harnesses).
    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyboardEvent(EventKeyboard& event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Scene-graph ordering walks this scene; the director sets it to the running scene.
    void setSceneRoot(Scene* scene);
    // The same for any node standing in for the scene (tools and tests); nullptr clears it.
    void setSceneRoot(Node* root);
    Node* getSceneRoot() const;

    // True when the listener is registered here (and so retained by the dispatcher).
    bool hasEventListener(const EventListener* listener) const;

private:
    struct Impl;
    Impl* impl_;
};

} // namespace e2d
