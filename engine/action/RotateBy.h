// RotateBy: turns the target by an angle (clockwise degrees) over a duration.
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float degrees);

    RotateBy() = default;
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, angle_); }
    RotateBy* reverse() const override { return create(duration_, -angle_); }

private:
    float angle_ = 0;
    float start_ = 0;
};

} // namespace e2d
