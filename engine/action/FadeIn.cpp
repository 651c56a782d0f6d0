// FadeIn: FadeTo 255.
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"

namespace e2d {

FadeIn* FadeIn::create(float duration) {
    return createWithInit<FadeIn>(duration, static_cast<uint8_t>(255));
}

// Goes to 0, not back to the opacity the target had before the fade in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

} // namespace e2d
