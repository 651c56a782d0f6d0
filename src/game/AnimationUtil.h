// AnimationUtil: frame animations from the frames of one sprite sheet.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace e2d {
class Animation;
}

namespace kt_game_skyrift {

class AnimationUtil {
public:
    AnimationUtil() = delete;

    // Loads the sheet into the sprite-frame cache and collects the frames named
    // `format` with %d = 1 ... (number of frames in the sheet), skipping names the
    // sheet lacks. `size`, when zero, becomes the first frame's size. A sheet
    // without frames gives an empty animation.
    static e2d::Animation* loadAnimation(const std::string& plist, const std::string& format, float delay,
                                         e2d::Size& size);
};

} // namespace kt_game_skyrift
