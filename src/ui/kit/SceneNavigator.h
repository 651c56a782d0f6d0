// SceneNavigator: the scene changes a screen or the play controller may ask
// for, without knowing how each scene is built. The launch code installs the
// one that builds them (the app's scene manager); until one is installed a
// request is logged and changes nothing.
// Depends on: the level record (data).
#pragma once

#include "data/LevelInfo.h"

namespace kt_game_skyrift {

class SceneNavigator {
public:
    virtual ~SceneNavigator() = default;

    // A fresh game scene for that level (also a replay or the next level).
    virtual void showGameScene(LevelInfo& level) = 0;
    virtual void showMenuScene() = 0;
    virtual void showMapScene() = 0;
    virtual void showShopScene() = 0;
    virtual void showInventoryScene() = 0;

    // Never null: the installed navigator, else one that only logs.
    static SceneNavigator* current();
    // Null uninstalls.
    static void install(SceneNavigator* navigator);
};

} // namespace kt_game_skyrift
