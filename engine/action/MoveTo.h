// MoveTo: moves the target in a straight line to a position, ending exactly on it.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace e2d {

class MoveTo : public ActionInterval {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);

    MoveTo() = default;
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

} // namespace e2d
