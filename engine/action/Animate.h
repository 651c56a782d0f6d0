// Animate: plays an Animation's frames on a sprite.
//
// One loop lasts the animation's duration; the action lasts that times the
// animation's loops. Frame i is shown from the moment its preceding frames'
// delays have passed, so the first frame appears on the first step and the
// last frame is showing when the action ends. With the animation's
// restoreOriginalFrame the sprite gets its earlier frame back on stop. A
// target that is not a sprite is logged and left alone.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"

namespace e2d {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    [[nodiscard]] static Animate* create(Animation* animation);

    Animate() = default;
    ~Animate() override;
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override { return create(animation_); }
    // The same frames in the opposite order, with the same delays.
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_; }
    // Index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    void showFrame(size_t index);

    Animation* animation_ = nullptr;
    std::vector<float> frameStarts_; // fraction of one loop at which each frame begins
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    unsigned executedLoops_ = 0;
    size_t nextFrame_ = 0;
    int currentFrame_ = -1;
};

} // namespace e2d
