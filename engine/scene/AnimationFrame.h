// AnimationFrame: one frame of an Animation and how many delay units it shows.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d {

class AnimationFrame : public Ref {
public:
    [[nodiscard]] static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }

private:
    AnimationFrame() = default;
    SpriteFrame* frame_ = nullptr;
    float delayUnits_ = 1;
};

} // namespace e2d
