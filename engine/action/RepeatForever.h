// RepeatForever: restarts an interval action every time it ends, until stopped.
//
// It is never done, so it cannot be part of a sequence; stop it with
// stopAction / stopActionByTag or by cleaning up its node. The time that
// passes the end of one run goes to the next, so a 0.4 s inner action
// restarts exactly every 0.4 s. An inner action of zero duration runs once
// per frame.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class RepeatForever : public Action {
public:
    [[nodiscard]] static RepeatForever* create(ActionInterval* action);

    RepeatForever() = default;
    ~RepeatForever() override;
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }
    // Runs finished since the start.
    unsigned getCompletedRuns() const { return completed_; }

private:
    ActionInterval* inner_ = nullptr;
    unsigned completed_ = 0;
};

} // namespace e2d
