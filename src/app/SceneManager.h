// The one place through which the game changes scenes. Every change replaces
// the running scene at once, with no transition; the replaced scene and its
// layer are released by the engine after the new one has been built.
//
// One show operation per screen; each builds its scene and hands it to
// replaceWith(). It is the navigator the screens ask: the first call of
// getInstance() installs it.
#pragma once

#include "data/LevelInfo.h"
#include "ui/kit/SceneNavigator.h"

namespace e2d {
class Scene;
}

namespace kt_game_skyrift {

class SceneManager final : public SceneNavigator {
public:
    static SceneManager* getInstance();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A fresh game scene for that level; a replay or the next level calls
    // this again from inside the running game scene.
    void showGameScene(LevelInfo& level) override;
    // The title menu (after loading, and back from the map).
    void showMenuScene() override;
    // The galaxy map (from the menu, and leaving a level).
    void showMapScene() override;
    // The shop and the inventory (from the map and its messages).
    void showShopScene() override;
    void showInventoryScene() override;

    // The step every show operation ends with: makes a freshly built scene
    // the running one. A scene that failed to build (nullptr) changes
    // nothing and is logged under `sceneName`; false then.
    bool replaceWith(e2d::Scene* scene, const char* sceneName);

private:
    SceneManager() = default;
};

} // namespace kt_game_skyrift
