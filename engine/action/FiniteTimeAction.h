// FiniteTimeAction: an action that ends after a known duration (0 for instants).
#pragma once

#include "engine/action/Action.h"

namespace e2d {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

} // namespace e2d
