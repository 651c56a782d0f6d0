// Animation: frames with a delay each (in units of the animation's delay per
// unit), played `loops` times by the Animate action. With restoreOriginalFrame
// the sprite shows its earlier frame again when the animation finishes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/AnimationFrame.h"

namespace e2d {

class Animation : public Ref {
public:
    [[nodiscard]] static Animation* create();
    // Each frame one unit of `delayPerUnit` seconds.
    [[nodiscard]] static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                           float delayPerUnit = 0, unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture as one frame; a missing file is logged and skipped.
    void addSpriteFrameWithFile(const std::string& fileName);
    void addFrame(AnimationFrame* frame);
    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // Same frames (shared), same timing.
    Animation* clone() const;

private:
    Animation() = default;

    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace e2d
