// AnimationUtil: frame animations from the frames of one sprite sheet.
#include "game/AnimationUtil.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kt_game_skyrift {

namespace {

// Builds an animation by trying numbered frame names against the sprite-frame cache. The format
// needs exactly one int conversion, and a name longer than 255 characters is cut.
std::string frameName(const std::string& format, int index) {
    char name[256];
    std::snprintf(name, sizeof name, format.c_str(), index);
    return name;
}

} // namespace

e2d::Animation* AnimationUtil::loadAnimation(const std::string& plist, const std::string& format, float delay,
                                             e2d::Size& size) {
    e2d::SpriteFrameCache& cache = e2d::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(plist);
    e2d::Animation* animation = e2d::Animation::create();
    animation->setDelayPerUnit(delay);

    // The sheet is read here for its number of frames, which bounds the loop below.
    const e2d::ValueMap sheet = e2d::FileUtils::getInstance().getValueMapFromFile(plist);
    const auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.getType() != e2d::Value::Type::MAP) {
        e2d::logTagged("game", "AnimationUtil::loadAnimation: %s has no frames dictionary", plist.c_str());
        return animation;
    }
    const int count = static_cast<int>(frames->second.asValueMap().size());
    // Numbering starts at 1 and ends at the count: a sheet with frames 1, 2 and 5 has count 3, so
    // 5 is not tried.
    for (int i = 1; i <= count; ++i) {
        e2d::SpriteFrame* frame = cache.findSpriteFrame(frameName(format, i));
        if (frame == nullptr) continue;
        animation->addSpriteFrame(frame);
        // Only a zero size is filled in; a size the caller has set stays.
        if (size.width == 0 && size.height == 0) size = frame->getOriginalSize();
    }
    return animation;
}

} // namespace kt_game_skyrift
