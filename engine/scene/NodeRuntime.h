// NodeRuntime: what a node asks of the running director (its action manager,
// scheduler and event dispatcher, and the window size) without the scene
// folder including the folders above it. The director's runtime installs
// itself as the program starts; in a program without a director a node's
// requests change nothing and the three services read as null.
// Depends on: geometry (base).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace e2d {

class Action;
class ActionManager;
class EventDispatcher;
class Node;
class Scheduler;

class NodeRuntime {
public:
    using Callback = std::function<void(float)>;

    virtual ~NodeRuntime() = default;

    virtual ActionManager* actionManager() const = 0;
    virtual Scheduler* scheduler() const = 0;
    virtual EventDispatcher* eventDispatcher() const = 0;
    virtual Size winSize() const = 0;

    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFrom(Node* target) = 0;
    virtual Action* actionByTag(int tag, const Node* target) const = 0;
    virtual size_t runningActionsOf(const Node* target) const = 0;

    virtual void schedule(const Callback& callback, Node* target, float interval, unsigned repeat,
                          float delay, bool paused, const std::string& key) = 0;
    virtual void unschedule(const std::string& key, Node* target) = 0;
    virtual bool isScheduled(const std::string& key, const Node* target) const = 0;
    virtual void scheduleUpdate(const Callback& update, Node* target, bool paused) = 0;
    virtual void unscheduleUpdate(Node* target) = 0;
    virtual void unscheduleAllFor(Node* target) = 0;
    virtual void removeListenersFor(Node* target) = 0;

    // Schedules, actions and listeners of the target together.
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
    // A node destroyed without clean-up: its schedules and listeners go, and
    // its address starts out unpaused for whatever is made there next.
    virtual void forgetTarget(Node* target) = 0;

    // Never null.
    static NodeRuntime& current();
    static void install(NodeRuntime* runtime);
};

} // namespace e2d
