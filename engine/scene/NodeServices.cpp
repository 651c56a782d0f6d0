// Node: its hooks into the director's action manager, scheduler and event
// dispatcher. A node that is not in the running scene schedules and runs
// actions paused; entering resumes them and leaving pauses them again.
// Clean-up, which undoes all three, lives with the rest of the life cycle.
#include <cassert>

#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace e2d {

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// ---- actions ---------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: null action");
    // The assert disappears when NDEBUG is defined; this test then keeps a null action from
    // reaching the manager.
    if (!action) return nullptr;
    // An action started in init, before the node has entered, is added paused and waits for the
    // resume() in onEnter.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- schedules -----------------------------------------------------------------

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The key is passed together with this node, so the same key on another node names a separate
    // schedule.
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    // Repeat 0 is what limits this to a single run, where the overload without a repeat count
    // passes REPEAT_FOREVER.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The lambda holds a bare this and takes no reference, so it must be unscheduled before the
    // node is freed; cleanup() and the destructor both do that. The call is virtual and reaches a
    // derived class's update.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
    // The per-frame update has no key and is removed by its own call.
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

// ---- pause and resume ---------------------------------------------------------

void Node::pause() {
    // Affects this node only. When a subtree leaves the scene, each child pauses through its own
    // onExit; a direct call leaves the children running.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

// onEnter calls this after the children have entered and without any condition, so a pause() made
// before the node enters does not outlast entering.
void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

} // namespace e2d
