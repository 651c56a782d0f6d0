// DelayTime: does nothing for a duration (a pause inside a sequence).
#pragma once

#include "engine/action/ActionInterval.h"

namespace e2d {

class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);

    DelayTime() = default;
    bool init(float duration) { return initWithDuration(duration); }

    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

} // namespace e2d
