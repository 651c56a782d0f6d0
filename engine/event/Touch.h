// Touch: one finger, in design points (origin bottom-left, y up).
//
// The input source keeps one Touch per finger from its began phase to its
// ended or cancelled phase and calls setTouchInfo with each new location, so
// the previous and start locations follow the finger.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace e2d {

class Touch : public Ref {
public:
    Touch() = default;
    [[nodiscard]] static Touch* create(int id, float x, float y);

    // The first call also sets the start and previous locations.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // Location minus previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

} // namespace e2d
