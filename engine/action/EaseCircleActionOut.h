// EaseCircleActionOut: starts fast and slows to a stop along a quarter circle,
// ease(t) = sqrt(1 - (t - 1)^2). The reverse eases in (EaseCircleActionIn).
#pragma once

#include "engine/action/ActionEase.h"

namespace e2d {

class EaseCircleActionOut : public ActionEase {
public:
    [[nodiscard]] static EaseCircleActionOut* create(ActionInterval* action);

    EaseCircleActionOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }

    float ease(float t) const override;
    EaseCircleActionOut* clone() const override { return create(inner_->clone()); }
    ActionEase* reverse() const override;
};

} // namespace e2d
