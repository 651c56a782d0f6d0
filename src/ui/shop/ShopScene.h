// ShopScene: the scene of the shop; it holds one ShopLayer.
#pragma once

#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class ShopLayer;

class ShopScene : public e2d::Scene {
public:
    [[nodiscard]] static ShopScene* create();
    bool init() override;

    ShopLayer* shopLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ShopScene() = default;
};

} // namespace kt_game_skyrift
