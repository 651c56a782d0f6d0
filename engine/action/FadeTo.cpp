// FadeTo: opacity interpolated from wherever the target stood at the start.
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace e2d {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWithInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not in init, so a fade inside a sequence begins from what the earlier
    // steps left.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 200 to 100 at t = 0.25 this gives 175.
    const float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Rounded, because a plain cast would cut 254.9 to 254.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

} // namespace e2d
