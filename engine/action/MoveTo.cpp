// MoveTo: linear interpolation from the start position to the end position.
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace e2d {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // Weighted form so that t = 1 lands exactly on the end point.
    if (target_) target_->setPosition(start_ * (1 - t) + end_ * t);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

} // namespace e2d
