// InventoryScene: the scene of the inventory; it holds one InventoryLayer.
#pragma once

#include "engine/scene/Scene.h"

namespace kt_game_skyrift {

class InventoryLayer;

class InventoryScene : public e2d::Scene {
public:
    [[nodiscard]] static InventoryScene* create();
    bool init() override;

    InventoryLayer* inventoryLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    InventoryScene() = default;
};

} // namespace kt_game_skyrift
