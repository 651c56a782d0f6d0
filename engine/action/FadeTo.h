// FadeTo: changes the target's opacity to a value over a duration.
#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace e2d {

class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, uint8_t opacity);

    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

    uint8_t getToOpacity() const { return to_; }

protected:
    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

} // namespace e2d
