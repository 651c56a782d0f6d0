// ActionInterval: elapsed-time bookkeeping and the mapping to progress t.
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace e2d {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // Cleared before isDone() is asked, since that answers false while the flag is set; a zero
    // duration could not finish on its first step otherwise.
    firstTick_ = false;
    elapsed_ += std::max(0.0f, dt);
    if (isDone()) {
        update(1);
        return;
    }
    // Reached only while the duration exceeds the elapsed time plus slack, so the divisor is never
    // zero.
    update(static_cast<float>(std::min(1.0, elapsed_ / duration_)));
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + timeSlack(duration_) >= duration_;
}

} // namespace e2d
