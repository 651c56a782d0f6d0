// Action: the common start / stop / step contract every action builds on.
#include "engine/action/Action.h"

namespace e2d {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

} // namespace e2d
