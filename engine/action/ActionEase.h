// ActionEase: reshapes the progress of an inner interval action with a curve.
//
// The eased action lasts as long as the inner one and hands it ease(t)
// instead of t; subclasses give the curve. ease(0) = 0 and ease(1) = 1.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionEase() = default;

    ActionInterval* inner_ = nullptr;
};

} // namespace e2d
