// RepeatForever: endless restarts with the overflow carried over.
#include "engine/action/RepeatForever.h"

#include <cassert>

namespace e2d {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWithInit<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
    safeRelease(inner_);
}

bool RepeatForever::init(ActionInterval* action) {
    assert(action && "RepeatForever needs an action");
    if (!action) return false;
    action->retain();
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A stop from inside the step (a callback) has already stopped the inner action.
    while (target_ && inner_->isDone()) {
        const double overflow = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        ++completed_;
        inner_->startWithTarget(target_);
        // A zero-length run would loop here forever; it waits for the next frame.
        if (inner_->getDuration() <= 0 || overflow <= 0) return;
        inner_->step(static_cast<float>(overflow));
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

} // namespace e2d
