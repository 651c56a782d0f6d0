// FadeOut: fades the target to full transparency (0); the reverse is FadeIn.
#pragma once

#include "engine/action/FadeTo.h"

namespace e2d {

class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);

    FadeOut() = default;

    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

} // namespace e2d
