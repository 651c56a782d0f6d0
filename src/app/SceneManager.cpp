// Scene changes: build, then replace at once.
#include "app/SceneManager.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "game/GameScene.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/map/MapScene.h"
#include "ui/menu/MenuScene.h"
#include "ui/shop/ShopScene.h"

namespace kt_game_skyrift {

SceneManager* SceneManager::getInstance() {
    static SceneManager instance;
    static const bool installed = (SceneNavigator::install(&instance), true);
    (void)installed;
    return &instance;
}

bool SceneManager::replaceWith(e2d::Scene* scene, const char* sceneName) {
    if (!scene) {
        e2d::logTagged("app", "SceneManager: %s could not be built; staying on the current scene", sceneName);
        return false;
    }
    // Asked of the director each time rather than kept: tools and tests
    // re-create the director between runs, and this manager lives on.
    e2d::Director::getInstance()->replaceScene(scene);
    return true;
}

void SceneManager::showShopScene() {
    replaceWith(ShopScene::create(), "ShopScene");
}

void SceneManager::showInventoryScene() {
    replaceWith(InventoryScene::create(), "InventoryScene");
}

void SceneManager::showGameScene(LevelInfo& level) {
    replaceWith(GameScene::create(level), "GameScene");
}

void SceneManager::showMenuScene() {
    e2d::log("SceneManager::showMenuScene");
    replaceWith(MenuScene::create(), "MenuScene");
}

void SceneManager::showMapScene() {
    e2d::log("SceneManager::showMapScene");
    replaceWith(MapScene::create(), "MapScene");
}

} // namespace kt_game_skyrift
