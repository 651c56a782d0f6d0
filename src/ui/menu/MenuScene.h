// MenuScene: the title menu's scene, holding one MenuLayer.
#pragma once

#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class MenuLayer;

class MenuScene : public e2d::Scene {
public:
    [[nodiscard]] static MenuScene* create();
    bool init() override;

    MenuLayer* menuLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MenuScene() = default;
};

} // namespace kt_game_skyrift
