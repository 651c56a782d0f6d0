// MapScene: the galaxy map's scene, holding one MapLayer.
#pragma once

#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class MapLayer;

class MapScene : public e2d::Scene {
public:
    [[nodiscard]] static MapScene* create();
    bool init() override;

    MapLayer* mapLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MapScene() = default;
};

} // namespace kt_game_skyrift
