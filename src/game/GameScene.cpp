// GameScene: builds its one layer for the level.
#include "game/GameScene.h"

#include "engine/base/Log.h"
#include "game/GameLayer.h"

namespace kt_game_skyrift {

GameScene* GameScene::create(LevelInfo& level) {
    return e2d::createWithInit<GameScene>(level);
}

GameScene::~GameScene() {
    e2d::log("GameScene::~GameScene");
}

bool GameScene::init(LevelInfo& level) {
    if (!e2d::Scene::init()) {
        return false;
    }
    e2d::log("-------- GameScene::init");
    // The child list is what keeps the layer; the member is a plain pointer for callers. A null
    // layer fails init before anything is added, so an initialised scene has its layer.
    gameLayer = GameLayer::create(level);
    if (!gameLayer) {
        return false;
    }
    addChild(gameLayer);
    return true;
}

} // namespace kt_game_skyrift
