// Animation: the frame list and timing that the Animate action plays.
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"

namespace e2d {

// Autoreleased, so a caller that wants to keep the animation must retain it.
Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    // Gives back the one reference per entry that addFrame() took.
    for (AnimationFrame* frame : frames_)
        frame->release();
}

// The single place where frames enter the list. It retains each one to match the destructor, and
// ignores nullptr so that getFrames() holds no null entries.
void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    addFrame(AnimationFrame::create(frame, 1));
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    Texture2D* texture = nullptr;
    // Created with an empty rect because the picture's size is known only once its texture is
    // there; the rect and original size are filled in below, before the frame joins the list.
    SpriteFrame* frame = SpriteFrame::create(fileName, Rect::ZERO);
    if (frame) texture = frame->getTexture();
    if (!texture) {
        logTagged("animation", "frame picture \"%s\" is missing, skipped", fileName.c_str());
        return;
    }
    frame->setRect(Rect(Vec2::ZERO, texture->getContentSize()));
    frame->setOriginalSize(texture->getContentSize());
    addSpriteFrame(frame);
}

// Frames may last different numbers of units: 1, 2 and 1 add up to 4, which at 0.1 seconds per
// unit makes a loop of 0.4 seconds.
float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (const AnimationFrame* frame : frames_)
        units += frame->getDelayUnits();
    return units;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Each AnimationFrame is made anew and only the SpriteFrame inside is shared, so the copy's
    // list and delays are separate from the original's.
    for (AnimationFrame* frame : frames_)
        copy->addFrame(AnimationFrame::create(frame->getSpriteFrame(), frame->getDelayUnits()));
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace e2d
