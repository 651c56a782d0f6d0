// Repeat: runs a finite action a given number of times back to back.
//
// Each run is restarted on the target as it was left by the previous run (a
// MoveBy repeated three times moves three times as far). The time that
// passes the end of one run goes to the next, so the whole lasts exactly
// times x the inner duration; an instant inner action runs all its times on
// the first step. Zero times does nothing.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class Repeat : public ActionInterval {
public:
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat() = default;
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }
    // Runs finished so far.
    unsigned getCompletedRuns() const { return completed_; }

private:
    bool finishRun();

    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace e2d
