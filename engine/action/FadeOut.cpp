// FadeOut: FadeTo 0.
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"

namespace e2d {

FadeOut* FadeOut::create(float duration) {
    return createWithInit<FadeOut>(duration, static_cast<uint8_t>(0));
}

// Ends at 255 even if the target was only partly opaque before the fade out.
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace e2d
