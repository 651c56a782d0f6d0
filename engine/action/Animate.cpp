// Animate: frame selection from loop progress.
#include "engine/action/Animate.h"

#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d {

Animate* Animate::create(Animation* animation) {
    return createWithInit<Animate>(animation);
}

Animate::~Animate() {
    safeRelease(originalFrame_);
    safeRelease(animation_);
}

bool Animate::init(Animation* animation) {
    assert(animation && "Animate needs an animation");
    if (!animation) return false;
    animation->retain();
    animation_ = animation;
    const float totalUnits = animation->getTotalDelayUnits();
    float units = 0;
    for (const AnimationFrame* frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75. If the delays add up to
        // zero, every frame starts at 0 and the first update goes straight to the last one.
        frameStarts_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame->getDelayUnits();
    }
    // A loop count of zero plays once; update() applies the same rule, and the two must agree for
    // the loops to fill the duration.
    const double loops = animation->getLoops() > 0 ? animation->getLoops() : 1;
    return initWithDuration(static_cast<float>(animation->getDuration() * loops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) logTagged("action", "Animate runs only on sprites; the target is left alone");
    // Drops the frame kept by an earlier start that was never stopped, which would otherwise stay
    // retained.
    safeRelease(originalFrame_);
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
    executedLoops_ = 0;
    nextFrame_ = 0;
    currentFrame_ = -1;
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_);
    safeRelease(originalFrame_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::showFrame(size_t index) {
    SpriteFrame* frame = animation_->getFrames()[index]->getSpriteFrame();
    // A frame without a picture leaves the previous one showing, yet still counts as the current
    // index.
    if (frame) sprite_->setSpriteFrame(frame);
    currentFrame_ = static_cast<int>(index);
}

void Animate::update(float t) {
    if (!sprite_ || frameStarts_.empty()) return;
    // At the end progress stays 1 and no new loop is entered, so the walk finishes on the last
    // frame. Running t = 1 through the loop arithmetic would wrap progress to 0 and rewind to the
    // first frame.
    float progress = 1;
    if (t < 1) {
        const float loops = static_cast<float>(animation_->getLoops() > 0 ? animation_->getLoops() : 1);
        const float scaled = t * loops;
        const unsigned loop = static_cast<unsigned>(scaled);
        // With 2 loops, t = 0.6 scales to 1.2: loop 1 at progress 0.2. Entering it rewinds the
        // walk to frame 0.
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        progress = std::fmod(scaled, 1.0f);
    }
    // Walks forward from the last shown frame, so a frame whose delay is
    // shorter than a step is passed over rather than flashed.
    size_t show = nextFrame_;
    // The result is one past the frame to show. With starts 0, 0.25 and 0.75, progress 0.8 and
    // nextFrame_ at 1, it stops at 3, so frame 2 is shown and frame 1 skipped.
    while (show < frameStarts_.size() && frameStarts_[show] <= progress)
        ++show;
    if (show > nextFrame_) {
        showFrame(show - 1);
        nextFrame_ = show;
    }
}

Animate* Animate::reverse() const {
    Animation* backwards = Animation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        backwards->addFrame(AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits()));
    backwards->setDelayPerUnit(animation_->getDelayPerUnit());
    backwards->setLoops(animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace e2d
