// TintTo: each channel interpolated and rounded to the nearest step.
#include "engine/action/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace e2d {

namespace {

// Works in float so a channel can fall as well as rise: from 200 to 100 at t = 0.25 gives 175. The
// result stays within a byte as long as t is between 0 and 1.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createWithInit<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so the tint begins from whatever colour the target has by
    // then.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

} // namespace e2d
