// DirectorNodeRuntime: each request forwarded to the director's service.
#include "engine/app/DirectorNodeRuntime.h"

#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/event/EventDispatcher.h"

namespace e2d {

namespace {
// Nodes reach the scheduler, the action manager and the event dispatcher through this adapter,
// which keeps no state of its own. Each request fetches the current director, creating it if there
// is none, and passes the call on to one service. Pausing and resuming go to all three services,
// so a node stops and continues as a whole. Forgetting a node is the exception: it must work while
// a director is being destroyed, or after it is gone, and so never creates one.
Director& director() {
    return *Director::getInstance();
}

// Installed as the program starts, wherever the director is linked in, so a
// node's first request creates the director as it always has, even before
// anything else asked for it.
const bool installedAtStart = (DirectorNodeRuntime::installOnce(), true);
} // namespace

void DirectorNodeRuntime::installOnce() {
    // A function-local static is built on the first call, so the installation works whichever
    // static initializer or director constructor gets here first, without depending on the order
    // in which source files are initialized.
    static DirectorNodeRuntime runtime;
    NodeRuntime::install(&runtime);
}

ActionManager* DirectorNodeRuntime::actionManager() const {
    // The pointer belongs to the current director and dies with it, so it should be used at once
    // and not stored across a reset.
    return director().getActionManager();
}
Scheduler* DirectorNodeRuntime::scheduler() const {
    return director().getScheduler();
}
EventDispatcher* DirectorNodeRuntime::eventDispatcher() const {
    return director().getEventDispatcher();
}
Size DirectorNodeRuntime::winSize() const {
    return director().getWinSize();
}

// ---- actions ---------------------------------------------------------------------

void DirectorNodeRuntime::addAction(Action* action, Node* target, bool paused) {
    actionManager()->addAction(action, target, paused);
}
void DirectorNodeRuntime::removeAction(Action* action) {
    actionManager()->removeAction(action);
}
void DirectorNodeRuntime::removeActionByTag(int tag, Node* target) {
    actionManager()->removeActionByTag(tag, target);
}
void DirectorNodeRuntime::removeAllActionsFrom(Node* target) {
    actionManager()->removeAllActionsFromTarget(target);
}
Action* DirectorNodeRuntime::actionByTag(int tag, const Node* target) const {
    return actionManager()->getActionByTag(tag, target);
}
size_t DirectorNodeRuntime::runningActionsOf(const Node* target) const {
    return actionManager()->getNumberOfRunningActionsInTarget(target);
}

// ---- schedules and listeners -----------------------------------------------------

void DirectorNodeRuntime::schedule(const Callback& callback, Node* target, float interval, unsigned repeat,
                                   float delay, bool paused, const std::string& key) {
    scheduler()->schedule(callback, target, interval, repeat, delay, paused, key);
}
void DirectorNodeRuntime::unschedule(const std::string& key, Node* target) {
    scheduler()->unschedule(key, target);
}
bool DirectorNodeRuntime::isScheduled(const std::string& key, const Node* target) const {
    return scheduler()->isScheduled(key, target);
}
void DirectorNodeRuntime::scheduleUpdate(const Callback& update, Node* target, bool paused) {
    // Node updates get priority 0, while the director registers the action manager at INT_MIN, so
    // in a frame the nodes update before their actions advance.
    scheduler()->scheduleUpdate(update, target, 0, paused);
}
void DirectorNodeRuntime::unscheduleUpdate(Node* target) {
    scheduler()->unscheduleUpdate(target);
}
void DirectorNodeRuntime::unscheduleAllFor(Node* target) {
    scheduler()->unscheduleAllForTarget(target);
}
void DirectorNodeRuntime::removeListenersFor(Node* target) {
    eventDispatcher()->removeEventListenersForTarget(target);
}

// ---- the three together ----------------------------------------------------------

void DirectorNodeRuntime::pauseTarget(Node* target) {
    // The services keep separate records of a target, so all three must be told. A service left
    // out here would go on calling into a paused node, and resumeTarget() has to mirror the same
    // list.
    scheduler()->pauseTarget(target);
    actionManager()->pauseTarget(target);
    eventDispatcher()->pauseEventListenersForTarget(target);
}

void DirectorNodeRuntime::resumeTarget(Node* target) {
    scheduler()->resumeTarget(target);
    actionManager()->resumeTarget(target);
    eventDispatcher()->resumeEventListenersForTarget(target);
}

// Never creates a director: a node outliving the last one has nothing to forget.
void DirectorNodeRuntime::forgetTarget(Node* target) {
    if (!Director::hasInstance()) return;
    Director* current = Director::getInstance();
    // While the director is being destroyed hasInstance() is still true, but its services are
    // deleted and set to null one by one. A node released late in that teardown can therefore find
    // a null pointer here, and each service is checked on its own.
    if (Scheduler* schedules = current->getScheduler()) {
        // The keyed schedules and the per-frame update are registered through separate calls, and
        // both are dropped here.
        schedules->unscheduleAllForTarget(target);
        schedules->unscheduleUpdate(target);
        schedules->resumeTarget(target);
    }
    if (EventDispatcher* dispatcher = current->getEventDispatcher())
        dispatcher->removeEventListenersForTarget(target);
}

} // namespace e2d
