// RotateTo: shortest turn from the start angle.
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace e2d {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWithInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign and stays within 360 either way, so one correction is enough: 350 to 10
    // gives -340, then +20.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    turn_ = turn;
}

void RotateTo::update(float t) {
    // The sum is not wrapped: that turn ends by passing 370, not 10.
    if (target_) target_->setRotation(start_ + turn_ * t);
}

} // namespace e2d
