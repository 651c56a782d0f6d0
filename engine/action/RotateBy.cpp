// RotateBy: the angle is added to the rotation the target had at the start.
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace e2d {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createWithInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

} // namespace e2d
