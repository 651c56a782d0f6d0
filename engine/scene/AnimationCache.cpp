// AnimationCache: named animations, retained until removed.
#include "engine/scene/AnimationCache.h"

namespace e2d {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

AnimationCache::~AnimationCache() {
    // Left to the process end, like the other caches.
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
