// Star: one earned (yellow) or missing (gray) star of the result popup.
#pragma once

#include "engine/scene/Sprite.h"

namespace kt_game_skyrift {

class Star : public e2d::Sprite {
public:
    [[nodiscard]] static Star* create();
    bool init() override;

    // Non-zero shows the earned star.
    void setState(int earned);

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Star() = default;
};

} // namespace kt_game_skyrift
