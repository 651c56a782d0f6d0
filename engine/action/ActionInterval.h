// ActionInterval: an action spread over a duration, driven by normalised progress.
//
// Each step adds the frame's delta to the elapsed time and calls update(t)
// with t = elapsed / duration clamped to [0, 1]. The first step already
// counts its delta, so under a fixed frame step a 1 s action finishes on its
// 60th step at 60 Hz; the step that reaches the duration always calls
// update(1). A zero duration finishes on its first step with update(1).
// Derived actions implement update(t) (and usually startWithTarget to read
// the target's starting state); game actions derive from this class too.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace e2d {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds since start; may pass the duration on the step that finished it.
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    // Slack when comparing accumulated frame time with a duration: float
    // durations and float frame deltas round independently, and a duration
    // that is a whole number of frames must end on that frame, not the next.
    static double timeSlack(double duration) { return 1e-6 + duration * 1e-6; }

protected:
    ActionInterval() = default;

    double elapsed_ = 0;
    bool firstTick_ = true;
};

} // namespace e2d
