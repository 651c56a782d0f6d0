// ScaleTo: weighted interpolation, so the last frame lands on the exact scale.
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace e2d {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Captured at each start, so a restart continues from the scale the target has by then.
    // ScaleBy multiplies these values right after this call returns.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // From 1 to 3 at t = 0.25 this is 0.75 + 0.75 = 1.5; at t = 1 the start term drops out.
    target_->setScaleX(startX_ * (1 - t) + endX_ * t);
    target_->setScaleY(startY_ * (1 - t) + endY_ * t);
}

} // namespace e2d
