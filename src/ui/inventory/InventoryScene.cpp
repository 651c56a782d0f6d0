// InventoryScene: builds its layer over the visible area.
#include "ui/inventory/InventoryScene.h"

#include "engine/base/Log.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

// Creates the inventory layer, gives it the visible area's size and has it build its content.
InventoryScene* InventoryScene::create() {
    return e2d::createWithInit<InventoryScene>();
}

bool InventoryScene::init() {
    if (!e2d::Scene::init()) {
        return false;
    }
    e2d::log("InventoryScene init");
    inventoryLayer = InventoryLayer::create();
    if (!inventoryLayer) {
        return false;
    }
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    // Size and position come before addAllLayer, which reads both; setting them later would not
    // move children already placed.
    inventoryLayer->setContentSize(visible.size);
    inventoryLayer->setPositionX(visible.origin.x);
    inventoryLayer->addAllLayer();
    addChild(inventoryLayer);
    return true;
}

} // namespace kt_game_skyrift
