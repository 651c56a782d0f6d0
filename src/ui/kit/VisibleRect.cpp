// The visible rectangle, read from the director on first use.
#include "ui/kit/VisibleRect.h"

#include "engine/app/Director.h"

namespace kt_game_skyrift {

namespace {
// Works out anchor points of the visible area from one shared rectangle that rect() fills and the
// accessors read. The y axis points up, so a top edge is origin.y plus the height and a bottom
// edge is origin.y itself.
e2d::Rect visible;
} // namespace

const e2d::Rect& VisibleRect::rect() {
    // A zero size means "not read yet": if the director still reports 0 x 0, the next call asks
    // again.
    if (visible.size.width == 0 && visible.size.height == 0) {
        e2d::Director* director = e2d::Director::getInstance();
        visible = e2d::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    return visible;
}

e2d::Rect VisibleRect::getVisibleRect() {
    return rect();
}

e2d::Vec2 VisibleRect::left() {
    const e2d::Rect& r = rect();
    return {r.origin.x, r.origin.y + r.size.height / 2};
}

e2d::Vec2 VisibleRect::right() {
    const e2d::Rect& r = rect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2};
}

e2d::Vec2 VisibleRect::top() {
    const e2d::Rect& r = rect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height};
}

e2d::Vec2 VisibleRect::bottom() {
    const e2d::Rect& r = rect();
    return {r.origin.x + r.size.width / 2, r.origin.y};
}

e2d::Vec2 VisibleRect::center() {
    const e2d::Rect& r = rect();
    // The origin is added because the area need not start at (0, 0): origin (0, 60) with size 480
    // x 800 gives (240, 460).
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

e2d::Vec2 VisibleRect::leftTop() {
    const e2d::Rect& r = rect();
    return {r.origin.x, r.origin.y + r.size.height};
}

e2d::Vec2 VisibleRect::rightTop() {
    const e2d::Rect& r = rect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height};
}

e2d::Vec2 VisibleRect::leftBottom() {
    return rect().origin;
}

e2d::Vec2 VisibleRect::rightBottom() {
    const e2d::Rect& r = rect();
    return {r.origin.x + r.size.width, r.origin.y};
}

} // namespace kt_game_skyrift
