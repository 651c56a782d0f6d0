// ScaleBy: multiplies the target's scale by a factor over a duration.
#pragma once

#include "engine/action/ScaleTo.h"

namespace e2d {

class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float factor);
    [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy() = default;
    bool initWithFactors(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, factorX_, factorY_); }
    // Scales by the inverse factors; a zero factor has no inverse (nullptr).
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1;
    float factorY_ = 1;
};

} // namespace e2d
