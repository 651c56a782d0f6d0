// ActionEase: owning wrapper that forwards start, stop and eased progress.
#include "engine/action/ActionEase.h"

#include <cassert>

namespace e2d {

ActionEase::~ActionEase() {
    safeRelease(inner_);
}

bool ActionEase::initWithAction(ActionInterval* action) {
    assert(action && "an eased action needs an inner action");
    if (!action) return false;
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped here too because it holds its own target and whatever state it
    // saved at start; the base stop() clears only the wrapper's.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // At the end the curve is bypassed, so rounding in ease() cannot leave the inner action short
    // of update(1).
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

} // namespace e2d
