// ActionInstant: an action that does its work at once, in update(1), on its first step.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace e2d {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace e2d
