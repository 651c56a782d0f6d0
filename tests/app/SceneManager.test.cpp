// Scene changes through the scene manager: at once, no change when the new
// scene cannot be built, and a replayed level rebuilt before the old one goes.
#include "app/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "support/HeadlessApp.h"
#include "ui/loading/ResourceLoader.h"

namespace kt_game_skyrift {
namespace {

// Captures the engine's log in one list shared by helpers and tests, so that the order of events
// inside a scene change can be read from the order of lines. The fixture empties the list and
// installs the sink before each test. A HeadlessApp then runs frames by hand, because a scene
// handed to SceneManager takes over during advance(). One test hands over a missing scene, the
// other plays the same level twice.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Returns the first match at or after from, or -1 when there is none.
int lineIndex(const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(logLines().size()); ++i)
        if (logLines()[i].find(text) != std::string::npos) return i;
    return -1;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        logLines().clear();
        e2d::setLogSink([](const std::string& line) { logLines().push_back(line); });
    }
    // The sink is global; left in place it would go on filling this list from other tests.
    void TearDown() override { e2d::setLogSink(nullptr); }
};

TEST_F(SceneManagerTest, ASceneThatFailedToBuildChangesNothing) {
    e2d::test::HeadlessApp app("");
    e2d::Scene* first = app.runScene(e2d::Scene::create());
    EXPECT_FALSE(SceneManager::getInstance()->replaceWith(nullptr, "MapScene"));
    app.advance();
    EXPECT_EQ(app.runningScene(), first);
    EXPECT_GE(lineIndex("MapScene could not be built"), 0);

    e2d::Scene* next = e2d::Scene::create();
    EXPECT_TRUE(SceneManager::getInstance()->replaceWith(next, "MapScene"));
    app.advance();
    EXPECT_EQ(app.runningScene(), next) << "replaced at the next frame, without a transition";
}

TEST_F(SceneManagerTest, AReplayBuildsTheNewGameSceneBeforeTheOldOneGoes) {
    e2d::test::HeadlessApp app;
    e2d::FileUtils::getInstance().setSearchPaths(AppDelegate::searchPaths());
    const std::string store =
        std::filesystem::temp_directory_path() / ("skyrift-scenes-" + std::to_string(::getpid()));
    // A fresh instance is pointed at a file of this run before the game data is loaded, so
    // settings saved elsewhere stay untouched.
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath(store);
    ResourceLoader::loadAll();
    UserInfo& user = *UserInfo::getInstance();
    user.craftId = 1;
    user.bulletId = 1;

    LevelInfo level;
    LevelData::readLevelInfo(level, 1, 1);
    ASSERT_NE(level.bossId, 0) << "the generated level 1-1 is needed";
    SceneManager::getInstance()->showGameScene(level);
    app.advance();
    auto* first = dynamic_cast<GameScene*>(app.runningScene());
    ASSERT_NE(first, nullptr);

    logLines().clear();
    SceneManager::getInstance()->showGameScene(level);
    app.advance(2);
    auto* second = dynamic_cast<GameScene*>(app.runningScene());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    int built = lineIndex("-------- GameScene::init");
    int destroyed = lineIndex("GameScene::~GameScene");
    // A missing line gives -1, and -1 for built would pass the order check below without proving
    // anything.
    ASSERT_GE(built, 0);
    ASSERT_GE(destroyed, 0);
    EXPECT_LT(built, destroyed);

    e2d::UserDefault::resetInstanceForTesting();
    std::filesystem::remove(store);
}

} // namespace
} // namespace kt_game_skyrift
