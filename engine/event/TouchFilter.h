// TouchFilter: the gate every input source passes a finger through before it
// becomes a touch event. A location that is not a finite point on the screen
// (a damaged replay, a driver reporting garbage, a drag far past the window)
// would travel into every listener and from there into physics bodies, so it
// never enters the engine.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/EventTouch.h"

namespace e2d {

class Touch;

class TouchFilter {
public:
    // True when `point` is finite and inside the screen, edges included.
    static bool isOnScreen(const Vec2& point, const Size& screen);

    // True when the phase may be dispatched at `point`. A began or moved
    // phase at a refused point is dropped with a log line. An ended or
    // cancelled one still goes out, at the finger's last location (`finger`
    // may be null), so that a claimed finger is always let go.
    [[nodiscard]] static bool admit(EventTouch::EventCode code, Vec2& point, const Touch* finger,
                                    const Size& screen);
};

} // namespace e2d
