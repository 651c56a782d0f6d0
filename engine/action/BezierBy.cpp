// BezierBy: relative curve, stacking with other movement of the target.
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace e2d {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWithInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    const Vec2 offset =
        bezierPoint(Vec2::ZERO, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
    const Vec2 position = start_ + offset;
    target_->setPosition(position);
    previous_ = position;
}

BezierBy* BezierBy::reverse() const {
    // Seen from the end point, the control points swap and the start is -end.
    const Vec2& end = config_.endPosition;
    BezierConfig back{config_.controlPoint2 - end, config_.controlPoint1 - end, -end};
    return create(duration_, back);
}

} // namespace e2d
