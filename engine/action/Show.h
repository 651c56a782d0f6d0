// Show: Makes the target visible at once.
#pragma once

#include "engine/action/ActionInstant.h"

namespace e2d {

class Show : public ActionInstant {
public:
    [[nodiscard]] static Show* create();

    Show() = default;
    bool init() { return true; }

    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

} // namespace e2d
