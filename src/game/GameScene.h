// GameScene: the scene of one level; it holds one GameLayer.
#pragma once

#include "data/LevelInfo.h"
#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class GameLayer;

class GameScene : public e2d::Scene {
public:
    [[nodiscard]] static GameScene* create(LevelInfo& level);
    ~GameScene() override;
    bool init(LevelInfo& level);

    GameLayer* gameLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    GameScene() = default;
    using e2d::Scene::init;
};

} // namespace kt_game_skyrift
