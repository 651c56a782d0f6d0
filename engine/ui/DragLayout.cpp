// DragLayout: routing the layout's own touches and its children's to the tracker.
#include "engine/ui/DragLayout.h"

#include "engine/event/Touch.h"

namespace e2d::ui {

// Feeds touches to tracker_ as press, drag and lift, whether they land on the layout itself or are
// passed up by a child through interceptTouchEvent. The results go on to pressed(), dragged() and
// lifted(). Points are converted to the layout's own space first, so press and move positions can
// be compared.
bool DragLayout::init() {
    if (!Layout::init()) {
        return false;
    }
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void DragLayout::press(const Vec2& worldPoint, float pressOffset) {
    pressed();
    tracker_.press(convertToNodeSpace(worldPoint), pressOffset);
}

void DragLayout::drag(const Vec2& worldPoint, Widget* sender) {
    const DragTracker::Step step = tracker_.move(convertToNodeSpace(worldPoint));
    if (step == DragTracker::Step::IDLE || step == DragTracker::Step::UNDECIDED) {
        return;
    }
    // Once a child's touch turns into a drag, the child's press is cancelled. The layout's own
    // touches pass the layout as sender and are left alone.
    if (step == DragTracker::Step::STARTED && sender && sender != this) {
        sender->cancelPress();
    }
    dragged(step);
}

void DragLayout::lift() {
    // With no press being tracked there is nothing to settle, and lifted() is not called.
    if (!tracker_.isTracking()) {
        return;
    }
    lifted(tracker_.lift());
}

bool DragLayout::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    // A touch the base does not claim never reaches the tracker.
    if (claimed) {
        press(touch->getLocation(), currentOffset());
    }
    return claimed;
}

void DragLayout::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    drag(touch->getLocation(), this);
}

// The drag settles before the base decides between ENDED and CANCELED, which
// would otherwise settle it first.
void DragLayout::onTouchEnded(Touch* touch, Event* event) {
    lift();
    Layout::onTouchEnded(touch, event);
}

void DragLayout::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::BEGAN:
        press(touch->getLocation(), currentOffset());
        break;
    case TouchEventType::MOVED:
        drag(touch->getLocation(), sender);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        lift();
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

} // namespace e2d::ui
