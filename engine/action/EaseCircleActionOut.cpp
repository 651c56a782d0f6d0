// EaseCircleActionOut: the circular ease-out curve.
#include "engine/action/EaseCircleActionOut.h"

#include <cmath>

#include "engine/action/EaseCircleActionIn.h"

namespace e2d {

EaseCircleActionOut* EaseCircleActionOut::create(ActionInterval* action) {
    return createWithInit<EaseCircleActionOut>(action);
}

float EaseCircleActionOut::ease(float t) const {
    // u runs from -1 to 0 as t goes from 0 to 1: t = 0.4 gives u = -0.6 and sqrt(0.64) = 0.8.
    const float u = t - 1;
    return std::sqrt(1 - u * u);
}

// nullptr when the inner action has no reverse.
ActionEase* EaseCircleActionOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? EaseCircleActionIn::create(back) : nullptr;
}

} // namespace e2d
