// LoadingScene: one layer.
#include "ui/loading/LoadingScene.h"

#include "ui/loading/LoadingLayer.h"

namespace kt_game_skyrift {

// Builds the scene around its single loading layer; init returns false when the base scene or that
// layer cannot be made.
LoadingScene* LoadingScene::create() {
    return e2d::createWithInit<LoadingScene>();
}

bool LoadingScene::init() {
    if (!e2d::Scene::init()) return false;
    loadingLayer = LoadingLayer::create();
    if (!loadingLayer) return false;
    addChild(loadingLayer);
    return true;
}

} // namespace kt_game_skyrift
