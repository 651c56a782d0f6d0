// The one place through which the game changes scenes. Every change replaces
// the running scene at once, with no transition; the replaced scene and its
// layer are released by the engine after the new one has been built.
//
// One show operation per screen; each builds its scene and hands it to
// replaceWith().
#pragma once

#include "data/LevelInfo.h"

namespace e2d {
class Scene;
}

namespace kt_game_skyrift {

class SceneManager {
public:
    static SceneManager* getInstance();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A fresh game scene for that level; a replay or the next level calls
    // this again from inside the running game scene.
    void showGameScene(LevelInfo& level);
    // The title menu (after loading, and back from the map).
    void showMenuScene();
    // The galaxy map (from the menu, and leaving a level).
    void showMapScene();
    // The shop and the inventory (from the map and its messages).
    void showShopScene();
    void showInventoryScene();

    // The step every show operation ends with: makes a freshly built scene
    // the running one. A scene that failed to build (nullptr) changes
    // nothing and is logged under `sceneName`; false then.
    bool replaceWith(e2d::Scene* scene, const char* sceneName);

private:
    SceneManager() = default;
};

} // namespace kt_game_skyrift
