// BezierTo: flies the target along a cubic Bezier curve to an end position.
//
// The curve starts where the target is when the action starts; control and
// end points are positions in the parent's space. The last update puts the
// target exactly on the end position.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/BezierConfig.h"

namespace e2d {

class BezierTo : public ActionInterval {
public:
    [[nodiscard]] static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo() = default;
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override { return create(duration_, config_); }

    const BezierConfig& getConfig() const { return config_; }

private:
    BezierConfig config_;
    Vec2 start_;
};

} // namespace e2d
