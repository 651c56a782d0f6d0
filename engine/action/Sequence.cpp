// Sequence: hand-over from child to child at their summed start times.
#include "engine/action/Sequence.h"

#include <algorithm>

namespace e2d {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithInit<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

// Balances the retain that init took on each child.
Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
        // A child starts at the sum of the durations before it: 1, 0 and 2 seconds give starts 0,
        // 1 and 1. Null entries add to neither list, so both keep matching indexes.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here; update does that when its turn comes.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // After the last child current_ equals the list size, so the bound is checked before indexing.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = t >= 1 ? duration_ : t * static_cast<double>(duration_);
    const double slack = timeSlack(duration_);
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double length = action->getDuration();
        // With children of 1 and 2 seconds, t = 0.5 gives now = 1.5: the first finishes and the
        // second gets (1.5 - 1) / 2 = 0.25. At t >= 1 every remaining child is finished, whatever
        // the rounding.
        if (t >= 1 || now + slack >= start + length) {
            action->update(1);
            // Stopped from inside the child (a callback stopping the target's
            // actions): the stop has already reached the child.
            if (!target_) return;
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The slack can start a child slightly before its start time, which would give a negative
        // progress without the clamp. A zero-length child is finished above, so it does not reach
        // this division.
        action->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Walks backwards, so the last child's reverse runs first.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr; // the ones made so far are autoreleased
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace e2d
