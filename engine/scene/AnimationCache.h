// AnimationCache: animations kept by name for the rest of the run.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Animation.h"

namespace e2d {

class AnimationCache {
public:
    static AnimationCache& getInstance();

    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Retains; replaces an older animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when none has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    ~AnimationCache() = default;

    std::unordered_map<std::string, Animation*> animations_;
};

} // namespace e2d
