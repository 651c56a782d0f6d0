// ScreenJourney: the real game headless from its first scene, driven only
// through the screens' own touch handlers and the back key.
//
// On the shared headless boot (no window, the game's search paths, silent
// audio, a fresh key-value store per test) with one seed, it runs the loading
// scene as the launch does. Screenshots go to build/journey/<test>-<name>.png,
// to be looked at.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "bulletml/BulletMLRunner.h"
#include "data/AppConst.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "online/AppConnection.h"
#include "support/HeadlessApp.h"
#include "support/HeadlessGameTest.h"
#include "tools/Pilot.h"
#include "ui/MessagePopup.h"
#include "ui/kit/VisibleRect.h"
#include "ui/loading/LoadingLayer.h"
#include "ui/loading/LoadingScene.h"
#include "ui/map/MapLayer.h"
#include "ui/map/MapScene.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"

namespace scenario {

using namespace kt_game_skyrift;

class ScreenJourney : public game_test::HeadlessGameTest {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr uint32_t SEED = 20261224;

    ScreenJourney() : HeadlessGameTest("journey-stores") {}

    void SetUp() override {
        HeadlessGameTest::SetUp();
        e2d::Random::seed(SEED);
        BulletMLRunner::setRandSeed(SEED);
        AppConst::hasSound = AppConst::hasMusic = true;
        AppConst::isGetDailyGift = AppConst::isGetWheelFortune = false;
        AppConst::showingGalaxyId = 1;
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        AppConnection::destroyInstance();
    }

    // The store as a player who has played before left it: a craft and a
    // bullet type owned and equipped, under `profile` ("Guest" or an account's).
    static void savedPlayer(const std::string& profile = "Guest") {
        e2d::UserDefault& store = e2d::UserDefault::getInstance();
        const std::string key = "Key_SR_" + profile + "_";
        store.setBoolForKey((key + "First_Login").c_str(), false);
        store.setIntegerForKey((key + "Gold").c_str(), 250);
        store.setIntegerForKey((key + "Current_Craft_Id").c_str(), 1);
        store.setIntegerForKey((key + "Current_Bullet_Id").c_str(), 1);
        store.setStringForKey((key + "Crafts").c_str(), "1,");
        store.setStringForKey((key + "Bullets").c_str(), "1,");
        store.flush();
    }
    // A restart: the store read afresh from its file.
    void restartStore() const {
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath);
    }

    // The first scene, as the launch runs it.
    LoadingLayer& launch() {
        app->runScene(LoadingScene::create());
        return *loadingLayer();
    }
    // The running scene's layer when the running scene is a `SceneType`, else null.
    template <typename SceneType, typename LayerType> LayerType* layerOf(LayerType* SceneType::*layer) const {
        auto* scene = dynamic_cast<SceneType*>(app->runningScene());
        return scene ? scene->*layer : nullptr;
    }
    LoadingLayer* loadingLayer() const { return layerOf(&LoadingScene::loadingLayer); }
    MenuLayer* menuLayer() const { return layerOf(&MenuScene::menuLayer); }
    MapLayer* mapLayer() const { return layerOf(&MapScene::mapLayer); }

    void tap(const e2d::Node* node) {
        ASSERT_NE(node, nullptr);
        app->tap(e2d::test::HeadlessApp::centerOf(*node));
        app->advance(1);
    }
    // Runs frames until `done`, draining server replies as they arrive; each
    // frame waits a moment of real time for the network.
    template <typename Done> bool runUntil(int maxFrames, Done done, bool waitForNetwork = false) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (waitForNetwork) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app->advance(1);
        }
        return done();
    }
    // Server replies that arrived, handed over without letting time pass.
    static void deliverReplies() { e2d::MainThreadQueue::getInstance().drain(); }

    // The autoplay pilot's finger on `layer` until the level ends (or three minutes pass).
    void flyToTheEnd(GameLayer& layer) {
        tools::Pilot pilot;
        GameManager& manager = *GameManager::getInstance();
        for (int frame = 0; frame < 180 * FRAMES_PER_SECOND && manager.state != STATE_ENDED; ++frame) {
            if (auto event = pilot.decide(frame, manager, layer)) {
                if (event->phase == tools::TouchStream::Phase::BEGAN)
                    app->touchBegan(event->point);
                else
                    app->touchMoved(event->point);
            }
            app->advance(1);
        }
    }

    // Message boxes anywhere under `root`.
    static std::vector<MessagePopup*> messageBoxes(e2d::Node* root) {
        std::vector<MessagePopup*> boxes;
        collect(root, boxes);
        return boxes;
    }
    static std::string messageText(MessagePopup* box) {
        for (e2d::Node* child : box->getChildren()) {
            auto* label = dynamic_cast<e2d::Label*>(child);
            if (label && label != box->getTitle()) return label->getString();
        }
        return "";
    }
    static e2d::ui::Button* messageButton(MessagePopup* box, int index) {
        int seen = 0;
        for (e2d::Node* child : box->getChildren()) {
            auto* button = dynamic_cast<e2d::ui::Button*>(child);
            if (button && button != box->getCloseButton() && seen++ == index) return button;
        }
        return nullptr;
    }

    static int countLogged(const std::string& text) {
        int count = 0;
        for (const std::string& line : game_test::capturedLog())
            count += line.find(text) != std::string::npos;
        return count;
    }

    // Written beside the build and looked at.
    void screenshot(const std::string& name) {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / "journey";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (std::string(info->name()) + "-" + name + ".png")).string();
        EXPECT_TRUE(app->saveFrame(path)) << path;
    }

private:
    template <typename T> static void collect(e2d::Node* node, std::vector<T*>& found) {
        if (!node) return;
        for (e2d::Node* child : node->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
            collect(child, found);
        }
    }
};

} // namespace scenario
