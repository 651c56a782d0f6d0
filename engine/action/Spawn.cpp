// Spawn: parallel children, each finished at its own duration.
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

namespace e2d {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithInit<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

// Takes a reference on each non-null child, which the destructor gives back, and makes the longest
// child's duration the duration of the whole.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Marked finished until startWithTarget() clears the flags, so a stop() before any start
    // leaves the children alone.
    finished_.assign(actions_.size(), true);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        finished_[i] = false;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    ActionInterval::stop();
}

// Turns the shared progress into seconds, then into each child's own progress. With a duration of
// 4 and a child of 1, t = 0.125 gives now = 0.5 and the child gets 0.5; near t = 0.25 the child
// gets its final update(1) and is stopped while longer ones go on.
void Spawn::update(float t) {
    const double now = t >= 1 ? duration_ : t * static_cast<double>(duration_);
    const double slack = timeSlack(duration_);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double length = action->getDuration();
        if (t >= 1 || now + slack >= length) {
            action->update(1);
            // Stopped from inside a child: the stop has reached every child.
            if (!target_) return;
            // Set before stop(), so a stop of the whole spawn from inside the child's stop() does
            // not stop that child a second time.
            finished_[i] = true;
            action->stop();
        } else {
            action->update(static_cast<float>(now / length));
            if (!target_) return;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

// Mirrors the timeline by putting the idle time first. In a spawn of 3 seconds, a child of 1 runs
// from 0 to 1; reversed, it waits 2 and runs from 2 to 3.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        const float lead = duration_ - action->getDuration();
        if (lead > 0) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace e2d
