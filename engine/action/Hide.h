// Hide: Hides the target at once.
#pragma once

#include "engine/action/ActionInstant.h"

namespace e2d {

class Hide : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();

    Hide() = default;
    bool init() { return true; }

    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

} // namespace e2d
