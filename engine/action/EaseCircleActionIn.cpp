// EaseCircleActionIn: the circular ease-in curve.
#include "engine/action/EaseCircleActionIn.h"

#include <cmath>

#include "engine/action/EaseCircleActionOut.h"

namespace e2d {

EaseCircleActionIn* EaseCircleActionIn::create(ActionInterval* action) {
    return createWithInit<EaseCircleActionIn>(action);
}

float EaseCircleActionIn::ease(float t) const {
    // At t = 0.6 this is 1 - sqrt(0.64) = 0.2; a t above 1 would make the root NaN.
    return 1 - std::sqrt(1 - t * t);
}

// nullptr when the inner action has no reverse.
ActionEase* EaseCircleActionIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? EaseCircleActionOut::create(back) : nullptr;
}

} // namespace e2d
