// GameScenario: the real game, headless, one level at a time.
//
// Boots the engine without a window as HeadlessGameTest does (generated
// assets, the game's own search paths, a fresh key-value store per test,
// silent audio, every log line kept); seeds everything that must replay;
// loads the sheets, catalogues and profile the way start-up does; equips the
// first craft and bullet type; then opens a level through SceneManager.
// Input goes through the engine's dispatcher to the game layer's own touch
// handlers.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/SceneManager.h"
#include "bulletml/BulletMLRunner.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/Boss.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/HUDLayer.h"
#include "game/SpaceCraft.h"
#include "support/HeadlessGameTest.h"
#include "ui/kit/VisibleRect.h"
#include "ui/loading/ResourceLoader.h"

namespace scenario {

using namespace kt_game_skyrift;
using game_test::capturedLog;

class GameScenario : public game_test::HeadlessGameTest {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr uint32_t SEED = 20261222;

    GameScenario() : HeadlessGameTest("scenario-stores") {}

    void SetUp() override {
        HeadlessGameTest::SetUp();
        // One seed for everything that must replay, whatever ran before.
        e2d::Random::seed(SEED);
        BulletMLRunner::setRandSeed(SEED);
        // The audio engine outlives directors; start each test in silence.
        e2d::AudioEngine::getInstance().stopBackgroundMusic();
        ResourceLoader::loadAll();
        equipFirstOfEachCatalogue();
    }

    void TearDown() override {
        HeadlessGameTest::TearDown();
        // The controller outlives tests, and its last result survives a reset
        // (the popup of the next level fills it afresh); later suites hash it.
        GameManager::getInstance()->result = ResultInfo();
    }

    // A level as its file describes it.
    static LevelInfo level(int galaxyId, int levelNumber) {
        LevelInfo info;
        LevelData::readLevelInfo(info, galaxyId, levelNumber);
        return info;
    }

    GameScene* open(LevelInfo info) {
        SceneManager::getInstance()->showGameScene(info);
        app->director().applyPendingScene();
        return scene();
    }

    GameScene* scene() const { return dynamic_cast<GameScene*>(app->runningScene()); }
    GameLayer& layer() const { return *scene()->gameLayer; }
    static GameManager& manager() { return *GameManager::getInstance(); }
    static SpaceCraft& craft() { return *manager().craft; }
    static Boss& boss() { return *manager().boss; }
    HUDLayer& hud() const { return *layer().hud; }

    // Past the boss's two-second entry, with the finger already down so that
    // play runs at full speed.
    void startPlaying() {
        app->touchBegan(fingerHome());
        app->advance(2 * FRAMES_PER_SECOND + 1);
        ASSERT_EQ(manager().state, STATE_PLAYING);
    }

    // Where the finger rests; the craft follows relative motion only.
    static e2d::Vec2 fingerHome() { return e2d::Vec2(240, 200); }

    // Moves the craft by exactly `delta` through the touch handlers: a still
    // move first, so the real move comes with no time difference and thus no
    // speed push.
    void steerBy(const e2d::Vec2& delta) {
        app->touchMoved(finger);
        finger += delta;
        app->touchMoved(finger);
    }

    void steerTo(const e2d::Vec2& target) { steerBy(target - craft().getPosition()); }

    // Runs frames until `done` or the limit; true when `done` held.
    template <typename Done> bool runUntil(int maxFrames, Done done) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            app->advance(1);
        }
        return done();
    }

    // A player past the first launch, whose gold the store keeps as saved
    // (a first launch starts everyone at the new-player gold).
    static void returningPlayer() {
        e2d::UserDefault::getInstance().setBoolForKey("Key_SR_Guest_First_Login", false);
        e2d::UserDefault::getInstance().flush();
        UserInfo::getInstance()->getDataFromCache();
        equipFirstOfEachCatalogue();
    }

    e2d::Vec2 finger = fingerHome();

private:
    static void equipFirstOfEachCatalogue() {
        UserInfo* profile = UserInfo::getInstance();
        profile->craftId = CraftData::list.begin()->first;
        profile->bulletId = BulletData::list.begin()->first;
        profile->ownedCrafts = {profile->craftId};
        profile->ownedBullets = {profile->bulletId};
        // A player who flies levels straight away is past the tutorial's guide.
        profile->tutorialActive = false;
    }
};

} // namespace scenario
