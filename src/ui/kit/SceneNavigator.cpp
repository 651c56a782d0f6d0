// SceneNavigator: the installed navigator, and the logging one used before it.
#include "ui/kit/SceneNavigator.h"

#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

class UnsetNavigator final : public SceneNavigator {
public:
    void showGameScene(LevelInfo&) override { refuse("game"); }
    void showMenuScene() override { refuse("menu"); }
    void showMapScene() override { refuse("map"); }
    void showShopScene() override { refuse("shop"); }
    void showInventoryScene() override { refuse("inventory"); }

private:
    static void refuse(const char* sceneName) {
        e2d::logTagged("ui", "SceneNavigator: no navigator installed; the %s scene is not shown", sceneName);
    }
};

// Returns the pointer by reference so that install() can write through it. Being a local static,
// it is ready on first use, whatever the order of static initialisation.
SceneNavigator*& installed() {
    static SceneNavigator* navigator = nullptr;
    return navigator;
}

} // namespace

SceneNavigator* SceneNavigator::current() {
    static UnsetNavigator unset;
    // The fallback lives as long as the program, so callers need no null check.
    return installed() ? installed() : &unset;
}

void SceneNavigator::install(SceneNavigator* navigator) {
    // Only the pointer is stored: the navigator must stay alive until it is replaced or
    // uninstalled.
    installed() = navigator;
}

} // namespace kt_game_skyrift
