// MoveBy: relative movement that composes with other movement of the target.
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace e2d {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWithInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Outside movement since the last update shifts the start by the same amount. With delta 100,
    // start 0 and previous 50, a target found at 60 makes the start 10, so t = 0.6 puts it at 70.
    start_ += target_->getPosition() - previous_;
    Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    // Without this the next update would take the action's own step for outside movement.
    previous_ = position;
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

} // namespace e2d
