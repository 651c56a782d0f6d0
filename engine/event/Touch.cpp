// Touch: a finger's current, previous and start locations.
#include "engine/event/Touch.h"

namespace e2d {

Touch* Touch::create(int id, float x, float y) {
    auto* touch = new Touch();
    touch->setTouchInfo(id, x, y);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    Vec2 point(x, y);
    // The first call has no earlier location, so start and previous both take the new point and
    // getDelta gives zero. Later calls move the old location into previous before it is replaced.
    if (!started_) {
        started_ = true;
        startLocation_ = point;
        previousLocation_ = point;
    } else {
        previousLocation_ = location_;
    }
    location_ = point;
}

} // namespace e2d
