// AnimationFrame: a sprite frame held for some delay units.
#include "engine/scene/AnimationFrame.h"

namespace e2d {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    auto* animationFrame = new AnimationFrame();
    frame->retain();
    animationFrame->frame_ = frame;
    animationFrame->delayUnits_ = delayUnits;
    animationFrame->autorelease();
    return animationFrame;
}

AnimationFrame::~AnimationFrame() {
    safeRelease(frame_);
}

} // namespace e2d
