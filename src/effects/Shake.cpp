// Shake: jitters its target around where it is and puts it back at the end.
#include "effects/Shake.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace kt_game_skyrift {

// Moves a node by random offsets and keeps the last offset, so that the next jitter or the end of
// the action can take it back. The factory overloads all end in this one. Starting resets the
// state of a run, update() makes the jumps and stop() undoes the last one.
Shake* Shake::actionWithDuration(float duration, const e2d::Vec2& strength, bool dampening, int shakeCount) {
    auto* shake = new Shake();
    return e2d::autoreleaseIfInitialised(shake,
                                         shake->initWithDuration(duration, strength, dampening, shakeCount));
}

Shake* Shake::actionWithDuration(float duration, const e2d::Vec2& strength) {
    return actionWithDuration(duration, strength, true, 0);
}

Shake* Shake::actionWithDuration(float duration, const e2d::Vec2& strength, bool dampening) {
    return actionWithDuration(duration, strength, dampening, 0);
}

// An int as third argument lands here and a bool in the overload above: passing 1 asks for one
// shake, passing true for dampening.
Shake* Shake::actionWithDuration(float duration, const e2d::Vec2& strength, int shakeCount) {
    return actionWithDuration(duration, strength, true, shakeCount);
}

bool Shake::initWithDuration(float duration, const e2d::Vec2& strength, bool dampen, int shakeCount) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    initialStrength = strength;
    dampening = dampen;
    // Kept as a fraction of the progress t, not in seconds: a count of 4 gives 0.25. Zero stands
    // for no interval and avoids the division.
    shakeInterval = shakeCount == 0 ? 0.0f : 1.0f / static_cast<float>(shakeCount);
    return true;
}

void Shake::startWithTarget(e2d::Node* target) {
    ActionInterval::startWithTarget(target);
    currentStrength = initialStrength;
    // An offset left from an earlier run would otherwise be subtracted from a position that no
    // longer contains it.
    lastOffset = e2d::Vec2::ZERO;
    nextShakeAt = 0;
}

void Shake::update(float t) {
    if (shakeInterval != 0) {
        if (t < nextShakeAt) return;
        // Steps by one interval from the old threshold, not from t, so late updates do not push
        // the later jumps back.
        nextShakeAt += shakeInterval;
    }
    if (dampening) currentStrength = initialStrength * (1 - t);
    const float u = e2d::Random::randomUnit31();
    const float v = e2d::Random::randomUnit31();
    // Maps a draw from 0..1 to -1..1: u = 0.75 with strength 10 gives an x offset of 5.
    const e2d::Vec2 offset((2 * u - 1) * currentStrength.x, (2 * v - 1) * currentStrength.y);
    target_->setPosition(target_->getPosition() - lastOffset + offset);
    lastOffset = offset;
}

void Shake::stop() {
    // Must come before the base class stop, while target_ is still at hand.
    if (target_) target_->setPosition(target_->getPosition() - lastOffset);
    lastOffset = e2d::Vec2::ZERO;
    ActionInterval::stop();
}

Shake* Shake::clone() const {
    // Rounded, not truncated: 1 / (1 / 7.0f) comes out just below 7 in float,
    // and a copy must jump as often as the original.
    const int shakeCount = shakeInterval == 0 ? 0 : static_cast<int>(std::lround(1.0f / shakeInterval));
    return actionWithDuration(getDuration(), initialStrength, dampening, shakeCount);
}

} // namespace kt_game_skyrift
