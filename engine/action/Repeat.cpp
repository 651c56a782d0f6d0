// Repeat: run counting with the time overflow carried into the next run.
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cassert>

namespace e2d {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWithInit<Repeat>(action, times);
}

Repeat::~Repeat() {
    safeRelease(inner_);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat needs an action");
    if (!action) return false;
    action->retain();
    inner_ = action;
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    // Only an open run is stopped here; finishRun has already stopped the ones that ended.
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

// Closes the current run; false tells update to leave at once because the whole action was stopped
// during the run.
bool Repeat::finishRun() {
    inner_->update(1);
    // Stopped from inside the run: the stop has already reached the inner action.
    if (!target_) return false;
    inner_->stop();
    innerStarted_ = false;
    ++completed_;
    return true;
}

void Repeat::update(float t) {
    const double length = inner_->getDuration();
    const double now = t >= 1 ? duration_ : t * static_cast<double>(duration_);
    // Tolerance for rounding, so a run whose end is missed by a tiny error still counts as
    // finished.
    const double slack = timeSlack(duration_);
    while (completed_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double start = completed_ * length;
        // With length 0.5 and 4 times, t = 0.6 gives now = 1.2: the runs ending at 0.5 and 1.0
        // finish, and the third gets (1.2 - 1.0) / 0.5 = 0.4. The length test also keeps zero out
        // of the division below.
        if (t >= 1 || length <= 0 || now + slack >= start + length) {
            if (!finishRun()) return;
            continue;
        }
        inner_->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        return;
    }
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

// An inner action without a reverse makes the whole repeat irreversible.
Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

} // namespace e2d
