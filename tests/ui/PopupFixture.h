// A running headless screen with the game's sheets, for popup tests: a
// layer with a touch listener of its own that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/HeadlessApp.h"
#include "ui/loading/ResourceLoader.h"

namespace popup_test {

// The buttons of a popup a player can see, in the order they were added.
inline std::vector<e2d::ui::Button*> visibleButtons(const e2d::Node& popup) {
    std::vector<e2d::ui::Button*> buttons;
    for (e2d::Node* child : popup.getChildren()) {
        auto* button = dynamic_cast<e2d::ui::Button*>(child);
        if (button && button->isVisible()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

class PopupFixture : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<e2d::test::HeadlessApp>();
        e2d::FileUtils::getInstance().setSearchPaths(kt_game_skyrift::AppDelegate::searchPaths());
        kt_game_skyrift::ResourceLoader::loadSpriteSheets();
        screen = openScreen();
    }

    // A new scene with one layer that counts the touches it is offered.
    e2d::Layer* openScreen() {
        e2d::Scene* scene = e2d::Scene::create();
        e2d::Layer* layer = e2d::Layer::create();
        scene->addChild(layer);
        auto* listener = e2d::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](e2d::Touch*, e2d::Event*) {
            ++touchesBeneath;
            return true;
        };
        app->director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        app->runScene(scene);
        return layer;
    }

    std::unique_ptr<e2d::test::HeadlessApp> app;
    e2d::Layer* screen = nullptr;
    int touchesBeneath = 0;
};

} // namespace popup_test
