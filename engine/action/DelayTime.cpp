// DelayTime: a timed pause.
#include "engine/action/DelayTime.h"

namespace e2d {

DelayTime* DelayTime::create(float duration) {
    return createWithInit<DelayTime>(duration);
}

} // namespace e2d
