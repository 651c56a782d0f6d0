// ScaleBy: the end scale is fixed when the action starts, from the target's scale then.
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace e2d {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithFactors(duration, factorX, factorY);
    action->autorelease();
    return action;
}

bool ScaleBy::initWithFactors(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The factors only fill the end scales for now; startWithTarget overwrites them with the real
    // ones.
    return init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scales used below. A start of 2 with factor 1.5 ends
    // at 3, and a second run from there ends at 4.5.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::reverse() const {
    // One zero factor rules out the reverse for both axes.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace e2d
