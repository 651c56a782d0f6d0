// DragTracker: decides whether a finger on a scrolling widget is a drag.
//
// A press starts tracking. Until the finger has moved further than the slop
// the gesture is undecided; if it then goes mostly across the tracker's axis
// it belongs to whatever scrolls the other way and tracking ends
// (ABANDONED); if it goes along the axis beyond the slop the drag STARTS
// (the moment a pressed button inside must let go), and every later move is
// DRAGGING. Distances are along the axis, from the press point: positive to
// the right or up. The list view (vertical) and the page view (horizontal)
// share it, so both settle the same gesture the same way.
#pragma once

#include "engine/base/Geometry.h"

namespace e2d::ui {

class DragTracker {
public:
    enum class Axis { HORIZONTAL, VERTICAL };
    enum class Step { IDLE, UNDECIDED, ABANDONED, STARTED, DRAGGING };

    DragTracker(Axis axis, float slop) : axis_(axis), slop_(slop) {}

    // `offset` is the scroll position at the press, handed back by pressOffset().
    void press(const Vec2& point, float offset);
    // IDLE when not tracking.
    Step move(const Vec2& point);
    // Ends tracking; true when the gesture had become a drag.
    bool lift();

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    float pressOffset() const { return pressOffset_; }
    // Along the axis, from the press point to the last move.
    float distance() const { return along_; }

private:
    Axis axis_;
    float slop_;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;
    float pressOffset_ = 0;
    float along_ = 0;
};

} // namespace e2d::ui
