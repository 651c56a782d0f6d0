// EaseCircleActionIn: starts slowly and speeds up along a quarter circle,
// ease(t) = 1 - sqrt(1 - t^2); the mirror of EaseCircleActionOut.
#pragma once

#include "engine/action/ActionEase.h"

namespace e2d {

class EaseCircleActionIn : public ActionEase {
public:
    [[nodiscard]] static EaseCircleActionIn* create(ActionInterval* action);

    EaseCircleActionIn() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }

    float ease(float t) const override;
    EaseCircleActionIn* clone() const override { return create(inner_->clone()); }
    ActionEase* reverse() const override;
};

} // namespace e2d
