// MenuScene: one layer.
#include "ui/menu/MenuScene.h"

#include "ui/menu/MenuLayer.h"

namespace kt_game_skyrift {

// Wraps the title menu's single MenuLayer in a scene; when the layer cannot be made, init fails
// with it.
MenuScene* MenuScene::create() {
    return e2d::createWithInit<MenuScene>();
}

bool MenuScene::init() {
    if (!e2d::Scene::init()) return false;
    menuLayer = MenuLayer::create();
    if (!menuLayer) return false;
    addChild(menuLayer);
    return true;
}

} // namespace kt_game_skyrift
