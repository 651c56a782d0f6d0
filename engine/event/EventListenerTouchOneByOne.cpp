// EventListenerTouchOneByOne: callbacks, swallowing and the fingers a listener claimed.
#include "engine/event/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace e2d {

// Keeps the touch callbacks together with the ids of the touches this listener has claimed. The
// dispatcher adds an id when onTouchBegan returns true and the listener is still live, sends later
// phases only to claimers, and drops the id just before the ended or cancelled callback.
const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::checkAvailable() const {
    // Only this callback is required: the dispatcher calls it without a test, but tests the other
    // three.
    if (!onTouchBegan) {
        logTagged("event", "a one-by-one touch listener needs onTouchBegan");
        return false;
    }
    return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Claims stay behind, so a clone made mid-touch does not hear that touch's later phases.
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimedTouchIds_.begin(), claimedTouchIds_.end(), touchId) != claimedTouchIds_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) claimedTouchIds_.push_back(touchId);
}

void EventListenerTouchOneByOne::releaseClaim(int touchId) {
    // Releasing 5 from {3, 5, 7} leaves {3, 7}; an id not held changes nothing.
    claimedTouchIds_.erase(std::remove(claimedTouchIds_.begin(), claimedTouchIds_.end(), touchId),
                           claimedTouchIds_.end());
}

} // namespace e2d
