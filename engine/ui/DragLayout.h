// DragLayout: a layout that a finger drags, wherever on it the touch starts.
//
// The touch plumbing the list view and the page view share: a touch on the
// layout itself, or one that a widget inside it reports on its way up (a
// button in a row or a page), is pressed, moved and lifted through the same
// three hooks, with a DragTracker deciding when a move is a drag. A widget
// whose touch became a drag has its press cancelled, so no button clicks at
// the end of a swipe.
#pragma once

#include "engine/ui/DragTracker.h"
#include "engine/ui/Layout.h"

namespace e2d::ui {

class DragLayout : public Layout {
public:
    // Clipped to its size and taking touches.
    bool init() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    DragLayout(DragTracker::Axis axis, float slop) : tracker_(axis, slop) {}

    // The finger came down; `pressOffset` is the scroll position to hand the tracker.
    void press(const Vec2& worldPoint, float pressOffset);
    // The finger moved (called with the tracker's step already taken).
    virtual void dragged(DragTracker::Step step) = 0;
    // The finger left or the touch was lost; `wasDrag` tells if it had become a drag.
    virtual void lifted(bool wasDrag) = 0;
    // The scroll position a new press starts from.
    virtual float currentOffset() const = 0;
    // The finger came down on the layout or a widget inside it.
    virtual void pressed() {}

    void lift();

    DragTracker tracker_;

private:
    void drag(const Vec2& worldPoint, Widget* sender);
};

} // namespace e2d::ui
