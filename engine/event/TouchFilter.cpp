// TouchFilter: see the header.
#include "engine/event/TouchFilter.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"

namespace e2d {

bool TouchFilter::isOnScreen(const Vec2& point, const Size& screen) {
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0 && point.y >= 0 &&
           point.x <= screen.width && point.y <= screen.height;
}

bool TouchFilter::admit(EventTouch::EventCode code, Vec2& point, const Touch* finger, const Size& screen) {
    if (isOnScreen(point, screen)) return true;
    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (finishing) {
        // The refused coordinates are logged before the next statement overwrites `point`, which
        // belongs to the caller.
        logTagged("touch", "a finger lifted at (%g, %g), off the screen, ends at its last location", point.x,
                  point.y);
        // For the stored location to be the last good one, admit has to run before setTouchInfo
        // receives the new point. Without a finger the screen centre stands in: (480, 320) on a
        // 960x640 screen.
        point = finger ? finger->getLocation() : Vec2(screen.width / 2, screen.height / 2);
        return true;
    }
    logTagged("touch", "a touch at (%g, %g) is off the %gx%g screen; refused", point.x, point.y, screen.width,
              screen.height);
    return false;
}

} // namespace e2d
