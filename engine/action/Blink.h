// Blink: hides and shows the target `times` times over a duration.
//
// Each blink is one slice of the duration: hidden for its first half,
// visible for its second. When the action ends or is stopped the target gets
// back the visibility it had at the start.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class Blink : public ActionInterval {
public:
    [[nodiscard]] static Blink* create(float duration, unsigned times);

    Blink() = default;
    bool init(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override { return create(duration_, times_); }
    Blink* reverse() const override { return clone(); }

    unsigned getTimes() const { return times_; }

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

} // namespace e2d
