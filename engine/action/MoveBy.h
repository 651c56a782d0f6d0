// MoveBy: moves the target by a displacement over a duration.
//
// Moves by other means during the action (another MoveBy, game code) are kept:
// each update continues from wherever the target was put since the last one.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace e2d {

class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);

    MoveBy() = default;
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

} // namespace e2d
