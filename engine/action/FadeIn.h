// FadeIn: fades the target to full opacity (255); the reverse is FadeOut.
#pragma once

#include "engine/action/FadeTo.h"

namespace e2d {

class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);

    FadeIn() = default;

    FadeIn* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

} // namespace e2d
