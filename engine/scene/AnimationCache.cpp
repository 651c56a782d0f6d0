// AnimationCache: named animations, retained until removed.
#include "engine/scene/AnimationCache.h"

namespace e2d {

AnimationCache& AnimationCache::getInstance() {
    // Never destroyed: what it holds is shared with nodes and SDL objects
    // whose own teardown order at exit is unknown, and it stays reachable
    // for the leak checker.
    static AnimationCache* instance = new AnimationCache();
    return *instance;
}


void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    animation->retain();
    removeAnimation(name);
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAllAnimations() {
    for (auto& entry : animations_)
        entry.second->release();
    animations_.clear();
}

} // namespace e2d
