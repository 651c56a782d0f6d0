// Node: its hooks into the director's action manager, scheduler and event
// dispatcher, reached through the installed node runtime. A node that is not in the running scene schedules
// and runs actions paused; entering resumes them and leaving pauses them again. Clean-up, which undoes all
// three, lives with the rest of the life cycle.
#include <cassert>

#include "engine/scene/Node.h"
#include "engine/scene/NodeRuntime.h"

namespace e2d {

ActionManager* Node::getActionManager() const {
    return NodeRuntime::current().actionManager();
}
Scheduler* Node::getScheduler() const {
    return NodeRuntime::current().scheduler();
}
EventDispatcher* Node::getEventDispatcher() const {
    return NodeRuntime::current().eventDispatcher();
}

// ---- actions ---------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: null action");
    if (!action) return nullptr;
    NodeRuntime::current().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    NodeRuntime::current().removeAllActionsFrom(this);
}

void Node::stopAction(Action* action) {
    NodeRuntime::current().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    NodeRuntime::current().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return NodeRuntime::current().actionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return NodeRuntime::current().runningActionsOf(this);
}

// ---- schedules -----------------------------------------------------------------

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    NodeRuntime::current().schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    // Repeat 0 is what limits this to a single run, where the overload without a repeat count
    // passes REPEAT_FOREVER.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    NodeRuntime::current().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return NodeRuntime::current().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    NodeRuntime::current().scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() {
    NodeRuntime::current().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    NodeRuntime::current().unscheduleAllFor(this);
    NodeRuntime::current().unscheduleUpdate(this);
}

void Node::update(float) {}

// ---- pause and resume ---------------------------------------------------------

void Node::pause() {
    NodeRuntime::current().pauseTarget(this);
}

void Node::resume() {
    NodeRuntime::current().resumeTarget(this);
}

} // namespace e2d
