// RemoveSelf: removes the target from its parent, with clean-up.
#pragma once

#include "engine/action/ActionInstant.h"

namespace e2d {

class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create();

    RemoveSelf() = default;
    bool init() { return true; }

    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }
};

} // namespace e2d
