// Blink: visibility from the position of t within its slice.
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace e2d {

Blink* Blink::create(float duration, unsigned times) {
    return createWithInit<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base stop(), which clears target_. It restores visibility when the
    // action is removed halfway through a blink.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    // Each slice is hidden for its first half and visible after it: with 2 blinks a slice is 0.5,
    // so t = 0.1 hides and t = 0.3 shows.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

} // namespace e2d
