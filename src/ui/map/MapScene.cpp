// MapScene: one layer.
#include "ui/map/MapScene.h"

#include "ui/map/MapLayer.h"

namespace kt_game_skyrift {

// Builds the scene around a single MapLayer; when the layer cannot be made, init fails with it.
MapScene* MapScene::create() {
    return e2d::createWithInit<MapScene>();
}

bool MapScene::init() {
    if (!e2d::Scene::init()) return false;
    mapLayer = MapLayer::create();
    if (!mapLayer) return false;
    addChild(mapLayer);
    return true;
}

} // namespace kt_game_skyrift
