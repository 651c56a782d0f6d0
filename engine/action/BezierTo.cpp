// BezierTo: absolute curve from the start position.
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace e2d {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWithInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than in init(), so an action waiting in a sequence curves from wherever
    // the target is by then.
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    // Computed from start_ alone, so movement made elsewhere between updates is overwritten, not
    // added.
    target_->setPosition(
        bezierPoint(start_, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t));
}

} // namespace e2d
