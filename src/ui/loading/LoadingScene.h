// LoadingScene: the first scene of the game, holding one LoadingLayer.
#pragma once

#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class LoadingLayer;

class LoadingScene : public e2d::Scene {
public:
    [[nodiscard]] static LoadingScene* create();
    bool init() override;

    LoadingLayer* loadingLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    LoadingScene() = default;
};

} // namespace kt_game_skyrift
