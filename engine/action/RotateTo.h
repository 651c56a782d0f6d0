// RotateTo: turns the target to an angle (clockwise degrees) the short way round.
//
// The turn is at most 180 degrees in either direction; the target ends on an
// angle equal to the requested one modulo 360.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);

    RotateTo() = default;
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, end_); }

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

} // namespace e2d
