// ActionInstant: one step, one update(1), done.
#include "engine/action/ActionInstant.h"

namespace e2d {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

} // namespace e2d
