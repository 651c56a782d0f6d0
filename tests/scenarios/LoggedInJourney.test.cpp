// A player's visit logged in against the real local game server: a guest
// logs in with Google+ through the desktop half of the bridge, the account
// chain runs to the sync question, which is answered OK; the map shows the
// progress the server now holds, with the gift and wheel buttons; level 1-1
// is won by the autoplay pilot and its score goes to the server; the map
// shows level 2 open; the menu's back key asks, and OK quits.
#include <chrono>
#include <thread>

#include "LocalServerDeployment.h"
#include "ScreenJourney.h"
#include "data/UserInfo.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/ResultPopup.h"
#include "ui/map/CircleSprite.h"

namespace scenario {
namespace {

class LoggedInJourney : public ScreenJourney {
protected:
    void SetUp() override {
        ScreenJourney::SetUp();
        ASSERT_TRUE(deployment.start("ada")) << server.logText();
    }
    void TearDown() override {
        ScreenJourney::TearDown();
        deployment.restore();
    }
    // Frames with a little real time each, for the server and the identity service.
    template <typename Done> bool waitFor(Done done) { return runUntil(20 * FRAMES_PER_SECOND, done, true); }
    MessagePopup* onlyBox(e2d::Node* root) {
        std::vector<MessagePopup*> boxes = messageBoxes(root);
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }
    GameLayer* gameLayer() const { return layerOf(&GameScene::gameLayer); }
    LocalServerDeployment deployment;
    skyrift::test::LocalServer& server = deployment.server;
};

TEST_F(LoggedInJourney, LoginSyncPlayAndQuitAgainstTheLocalServer) {
    savedPlayer();
    e2d::UserDefault::getInstance().setIntegerForKey("Key_SR_Guest_Current_Level_1", 2);
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_Guest_Num_Stars_1", "3,2,");
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_Guest_Best_Time_1", "40,55,");
    e2d::UserDefault::getInstance().flush();
    launch();
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    MenuLayer* menu = menuLayer();

    tap(menu->getGoogleButton());
    ASSERT_TRUE(waitFor([&] { return onlyBox(menu) != nullptr; })) << server.logText();
    MessagePopup* question = onlyBox(menu);
    ASSERT_EQ(messageText(question), AppConst::MESS_SYNC_DATA) << "the chain ends with the sync question";
    EXPECT_TRUE(UserInfo::getInstance()->loggedIn);
    EXPECT_EQ(UserInfo::getInstance()->userType, "google");
    EXPECT_EQ(UserInfo::getInstance()->displayName, "ada");
    EXPECT_EQ(menu->getFacebookButton(), nullptr) << "the logged-in layout";
    // The avatar arrives from the identity service's picture address.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app->advance(1);
    }
    screenshot("1-sync-question");
    tap(messageButton(question, 0));
    ASSERT_TRUE(waitFor([&] {
        MessagePopup* box = onlyBox(menu);
        return box && messageText(box) == AppConst::MESS_SYNC_SUCC;
    }));
    screenshot("2-synced");
    tap(messageButton(onlyBox(menu), 0));

    tap(menu->getStartButton());
    app->advance(1);
    MapLayer* map = mapLayer();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getDailyGiftButton(), nullptr);
    ASSERT_NE(map->getWheelButton(), nullptr);
    waitFor([&] { return AppConst::isGetDailyGift && AppConst::isGetWheelFortune; });
    EXPECT_TRUE(AppConst::isGetDailyGift) << "the gift state came from the server";
    EXPECT_TRUE(AppConst::isGetWheelFortune) << "and the wheel's";
    EXPECT_TRUE(messageBoxes(map).empty()) << "no failure";
    EXPECT_EQ(map->findLevel(1, 2)->getButtonState(), PASSED) << "the progress now on the server";
    EXPECT_EQ(map->findLevel(1, 3)->getButtonState(), CURRENT);
    screenshot("3-map");

    CircleSprite* first = map->findLevel(1, 1);
    tap(first->getLevelButton());
    tap(first->getLevelButton());
    app->advance(1);
    GameLayer* game = gameLayer();
    ASSERT_NE(game, nullptr);
    flyToTheEnd(*game);
    ASSERT_TRUE(GameManager::getInstance()->isWin);
    app->touchEnded(e2d::Vec2(240, 200));
    ASSERT_TRUE(waitFor([&] { return logged("rift_sendscore") || logged("sendScore"); }));
    app->advanceSeconds(3.6f);
    ResultPopup* result = nullptr;
    waitFor([&] {
        for (e2d::Node* child : game->popupLayer->getChildren())
            if ((result = dynamic_cast<ResultPopup*>(child))) return true;
        return false;
    });
    ASSERT_NE(result, nullptr);
    screenshot("4-result");
    tap(result->getExitButton());
    app->advance(1);
    ASSERT_NE(mapLayer(), nullptr);
    EXPECT_EQ(mapLayer()->findLevel(1, 3)->getButtonState(), CURRENT);
    EXPECT_EQ(mapLayer()->findLevel(1, 1)->getButtonState(), PASSED);

    app->pressBack();
    app->advance(1);
    ASSERT_NE(menuLayer(), nullptr);
    app->advance(30);
    screenshot("5-menu-logged-in");
    app->pressBack();
    MessagePopup* quit = onlyBox(menuLayer());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(messageText(quit), AppConst::MESS_QUIT);
    tap(messageButton(quit, 0));
    EXPECT_TRUE(e2d::Director::getInstance()->isEnding());
    EXPECT_FALSE(AppConnection::hasInstance());
}

} // namespace
} // namespace scenario
