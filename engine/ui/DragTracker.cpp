// DragTracker: the slop and axis decision of a drag.
#include "engine/ui/DragTracker.h"

#include <cmath>

namespace e2d::ui {

// A press restarts everything, so one that arrives in mid-drag drops the old drag and measures
// from the new point.
void DragTracker::press(const Vec2& point, float offset) {
    tracking_ = true;
    dragging_ = false;
    pressPoint_ = point;
    pressOffset_ = offset;
    along_ = 0;
}

DragTracker::Step DragTracker::move(const Vec2& point) {
    if (!tracking_) {
        return Step::IDLE;
    }
    const Vec2 moved = point - pressPoint_;
    const float along = axis_ == Axis::HORIZONTAL ? moved.x : moved.y;
    const float across = axis_ == Axis::HORIZONTAL ? moved.y : moved.x;
    along_ = along;
    // Once started, a drag stays one: later sideways movement can no longer abandon it.
    if (dragging_) {
        return Step::DRAGGING;
    }
    // With a horizontal axis and a slop of 10, a move of (12, 20) abandons and (20, 12) starts. An
    // exact diagonal counts as along.
    if (std::fabs(across) > slop_ && std::fabs(across) > std::fabs(along)) {
        tracking_ = false;
        return Step::ABANDONED;
    }
    if (std::fabs(along) <= slop_) {
        return Step::UNDECIDED;
    }
    dragging_ = true;
    return Step::STARTED;
}

bool DragTracker::lift() {
    const bool dragged = tracking_ && dragging_;
    tracking_ = false;
    dragging_ = false;
    return dragged;
}

} // namespace e2d::ui
