// BezierBy: flies the target along a cubic Bezier curve given relative to its start.
//
// Like MoveBy it keeps movement from elsewhere: each update continues from
// wherever the target was put since the previous one.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/BezierConfig.h"

namespace e2d {

class BezierBy : public ActionInterval {
public:
    [[nodiscard]] static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy() = default;
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }
    // The same curve flown backwards from its end point.
    BezierBy* reverse() const override;

    const BezierConfig& getConfig() const { return config_; }

private:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

} // namespace e2d
