// ShopScene: builds its layer.
#include "ui/shop/ShopScene.h"

#include "engine/base/Log.h"
#include "ui/shop/ShopLayer.h"

namespace kt_game_skyrift {

// Builds the shop scene around a single ShopLayer, which init adds as a child; init reports
// failure when the base scene or that layer cannot be made.
ShopScene* ShopScene::create() {
    return e2d::createWithInit<ShopScene>();
}

bool ShopScene::init() {
    if (!e2d::Scene::init()) {
        return false;
    }
    e2d::log("ShopScene init");
    shopLayer = ShopLayer::create();
    if (!shopLayer) {
        return false;
    }
    addChild(shopLayer);
    return true;
}

} // namespace kt_game_skyrift
