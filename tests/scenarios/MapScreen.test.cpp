// The galaxy map on its own: what a profile's progress looks like on it, the
// two-tap rule and its play checks, the arrows and the slide-up menu, and the
// logged-in row with its spin countdown.
#include <chrono>
#include <thread>

#include "ScreenJourney.h"
#include "data/ItemInfo.h"
#include "data/UserInfo.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "support/LoopbackHttpServer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/loading/ResourceLoader.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MapRules.h"
#include "ui/map/MenuSlideUp.h"
#include "ui/shop/ShopScene.h"

namespace scenario {
namespace {

// Builds the galaxy map on a headless app and checks it through taps, frames and the getters of
// its widgets. Progress, login and spin time come from state written beforehand: keys in the user
// store, the profile singleton and a few AppConst globals. That state has to be in place before
// the map scene is created, and the store keys before ResourceLoader::loadAll as well. openMap
// covers the plain case, while the tests that need a value set between loading and creation do the
// two steps themselves. Scene changes are checked by the type of the running scene after one more
// frame.
class MapScreen : public ScreenJourney {
protected:
    // SERVER_URL is a bare pointer that one test aims at this fixture's own string. It goes back
    // to the saved pointer here, while that string still exists, so later tests never read freed
    // memory.
    void TearDown() override {
        AppConst::SERVER_URL = savedServerUrl;
        ScreenJourney::TearDown();
    }
    MapLayer& openMap() {
        // Loading comes first, so nothing it does to the profile can turn the tutorial back on
        // after the next statement clears the flag.
        ResourceLoader::loadAll();
        // The map's own behaviour, without the tutorial a new profile would bring.
        UserInfo::getInstance()->tutorialActive = false;
        app->runScene(MapScene::create());
        return *mapLayer();
    }
    // Counts the colour layers lying directly on a page; each match adds 1. Level buttons are left
    // out explicitly, so they can't be mistaken for a veil even if they are colour layers
    // themselves. A locked galaxy is expected to give 1, an open one 0.
    static int veilsOn(e2d::Node* page) {
        int veils = 0;
        for (e2d::Node* child : page->getChildren())
            veils += dynamic_cast<e2d::LayerColor*>(child) != nullptr && !dynamic_cast<CircleSprite*>(child);
        return veils;
    }
    // Taps an arrow and runs frames until the page view stops scrolling, for one second of frames
    // at most, then one frame more so the map can react to the finished turn. A turn that doesn't
    // finish is not reported here but shows in the caller's checks.
    void turnPage(MapLayer& map, e2d::ui::Button* arrow) {
        tap(arrow);
        runUntil(FRAMES_PER_SECOND, [&] { return !map.getPageView()->isScrolling(); });
        app->advance(1);
    }
    const char* savedServerUrl = AppConst::SERVER_URL;
    // Owns the characters SERVER_URL points to. It is a member because TearDown runs after the
    // test body, when a local string would already be gone.
    std::string serverUrl;
};

TEST_F(MapScreen, ANewProfileShowsLevelOneToPlayAndTheOtherGalaxiesLocked) {
    MapLayer& map = openMap();
    screenshot("new-profile");
    ASSERT_EQ(map.getPageCount(), 3);
    // Galaxies and levels count from 1, so of the 30 buttons just 1-1 may be CURRENT. Pages count
    // from 0, hence galaxy - 1 in the veil check.
    for (int galaxy = 1; galaxy <= 3; ++galaxy) {
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(std::to_string(galaxy) + "-" + std::to_string(level));
            CircleSprite* button = map.findLevel(galaxy, level);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getButtonState(), galaxy == 1 && level == 1 ? CURRENT : LOCKED);
            EXPECT_EQ(button->getTimeLabel()->getString(), "00:00");
            EXPECT_EQ(button->getLevelLabel()->getString(), "LV " + std::to_string(level));
            EXPECT_FALSE(button->isInfoVisible());
        }
        EXPECT_EQ(veilsOn(map.getPageView()->getPage(galaxy - 1)), galaxy == 1 ? 0 : 1) << galaxy;
    }
    EXPECT_FALSE(map.getPreviousButton()->isVisible());
    EXPECT_TRUE(map.getNextButton()->isVisible());
    EXPECT_EQ(map.getGoldLabel()->getString(), std::to_string(UserInfo::NEW_PLAYER_GOLD));
}

TEST_F(MapScreen, TwoTapsStartALevelAndTheInformationFollowsTheTaps) {
    savedPlayer();
    // The stored level is the last one cleared: with 3, levels 1 to 3 are passed, 4 is the one to
    // play and 5 is locked. Stars and times are comma-ended lists, one entry per level, the times
    // in seconds: level 2 has 3661 = 3600 + 60 + 1, shown as 01:01:01.
    e2d::UserDefault::getInstance().setIntegerForKey("Key_SR_Guest_Current_Level_1", 3);
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_Guest_Num_Stars_1", "3,2,1,");
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_Guest_Best_Time_1", "75,3661,30,");
    MapLayer& map = openMap();
    CircleSprite* second = map.findLevel(1, 2);
    CircleSprite* fourth = map.findLevel(1, 4);
    CircleSprite* locked = map.findLevel(1, 5);
    EXPECT_EQ(second->getButtonState(), PASSED);
    EXPECT_EQ(fourth->getButtonState(), CURRENT);

    tap(locked->getLevelButton());
    EXPECT_FALSE(locked->isInfoVisible()) << "a white level does nothing";
    EXPECT_EQ(map.getSelectedLevel(), nullptr);
    tap(second->getLevelButton());
    EXPECT_TRUE(second->isInfoVisible());
    EXPECT_EQ(second->getTimeLabel()->getString(), "01:01:01");
    screenshot("level-2-selected");
    // This is the second tap on the map but the first on level 4, so it moves the selection and
    // starts nothing. The start needs two taps on the same level.
    tap(fourth->getLevelButton());
    EXPECT_TRUE(fourth->isInfoVisible());
    EXPECT_FALSE(second->isInfoVisible()) << "the information moves to the level tapped";
    EXPECT_EQ(map.getSelectedLevel(), fourth);
    tap(fourth->getLevelButton());
    app->advance(1);
    auto* game = dynamic_cast<GameScene*>(app->runningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameLayer->levelInfo.level, 4);
}

TEST_F(MapScreen, WithoutEquipmentTheSecondTapPointsToTheShopOrTheInventory) {
    // An empty list means no craft is owned, which leads to the shop. "1," with current id 0 means
    // craft 1 is owned but not equipped, which leads to the inventory.
    const struct {
        const char* crafts;
        int craftId;
        const char* text;
        bool toShop;
    } cases[] = {
        {"", 0, MapRules::MESS_BUY_CRAFT_AND_BULLET, true},
        {"1,", 0, MapRules::MESS_EQUIP_ITEMS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The saved player is written first and the two craft keys after it, so the case's values
        // are the ones openMap loads.
        savedPlayer();
        e2d::UserDefault::getInstance().setStringForKey("Key_SR_Guest_Crafts", c.crafts);
        e2d::UserDefault::getInstance().setIntegerForKey("Key_SR_Guest_Current_Craft_Id", c.craftId);
        MapLayer& map = openMap();
        CircleSprite* first = map.findLevel(1, 1);
        tap(first->getLevelButton());
        tap(first->getLevelButton());
        std::vector<MessagePopup*> boxes = messageBoxes(&map);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(messageText(boxes[0]), c.text);
        EXPECT_EQ(map.getSelectedLevel(), first) << "the selection stays";
        tap(messageButton(boxes[0], 0));
        app->advance(1);
        // The two checks are opposites, so each case must reach its own screen and not the other
        // one.
        EXPECT_EQ(dynamic_cast<ShopScene*>(app->runningScene()) != nullptr, c.toShop);
        EXPECT_EQ(dynamic_cast<InventoryScene*>(app->runningScene()) != nullptr, !c.toShop);
    }
}

TEST_F(MapScreen, ArrowsTurnThePagesAndHideAtTheEnds) {
    MapLayer& map = openMap();
    turnPage(map, map.getNextButton());
    EXPECT_EQ(map.getCurrentPage(), 2);
    EXPECT_TRUE(map.getPreviousButton()->isVisible());
    EXPECT_TRUE(map.getNextButton()->isVisible());
    screenshot("locked-galaxy");
    turnPage(map, map.getNextButton());
    EXPECT_EQ(map.getCurrentPage(), 3);
    EXPECT_FALSE(map.getNextButton()->isVisible());
    // The next arrow is hidden on page 3, so its handler is called directly to reach the clamp
    // that a player's tap would not get to.
    map.btnNextClicked(nullptr, e2d::ui::Widget::TouchEventType::ENDED);
    runUntil(FRAMES_PER_SECOND, [&] { return !map.getPageView()->isScrolling(); });
    EXPECT_EQ(map.getCurrentPage(), 3) << "clamped at the last page";
    turnPage(map, map.getPreviousButton());
    turnPage(map, map.getPreviousButton());
    EXPECT_EQ(map.getCurrentPage(), 1);
    EXPECT_FALSE(map.getPreviousButton()->isVisible());
}

TEST_F(MapScreen, TheMapOpensOnTheGalaxyLastPlayed) {
    AppConst::showingGalaxyId = 2;
    ResourceLoader::loadAll();
    // Set once more after loading, so the map is created with galaxy 2 whatever loading did to the
    // value.
    AppConst::showingGalaxyId = 2;
    app->runScene(MapScene::create());
    MapLayer& map = *mapLayer();
    // The page view counts from 0 and the map from 1, so index 1 and page 2 are the same galaxy.
    EXPECT_EQ(map.getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(map.getCurrentPage(), 2) << "the arrows count from the page shown";
    EXPECT_TRUE(map.getPreviousButton()->isVisible());
}

TEST_F(MapScreen, TheSlideUpMenuOpensOnTheGearAndClosesOnAPageTurn) {
    MapLayer& map = openMap();
    MenuSlideUp& menu = *map.getSlideMenu();
    EXPECT_FALSE(menu.isShowing());
    EXPECT_FALSE(menu.getMenuBackground()->isVisible());
    tap(menu.getGearButton());
    // The extra tenth of a second carries the clock past the end of the slide, so the checks see
    // the menu at rest.
    app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
    EXPECT_TRUE(menu.isShowing());
    EXPECT_TRUE(menu.getMenuBackground()->isVisible());
    EXPECT_FLOAT_EQ(menu.getMenuBackground()->getPositionY(), 0) << "risen fully";
    screenshot("slide-menu-open");

    // A level is selected before the page turn; without it the checks for hidden information and
    // an empty selection would pass with nothing having been cleared.
    CircleSprite* first = map.findLevel(1, 1);
    tap(first->getLevelButton());
    turnPage(map, map.getNextButton());
    app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
    EXPECT_FALSE(menu.isShowing());
    EXPECT_FALSE(menu.getMenuBackground()->isVisible());
    EXPECT_FALSE(first->isInfoVisible()) << "a page turn hides the shown level";
    EXPECT_EQ(map.getSelectedLevel(), nullptr);

    tap(menu.getGearButton());
    app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
    tap(menu.getBackButton());
    app->advance(1);
    EXPECT_NE(menuLayer(), nullptr) << "back leads to the menu";
}

TEST_F(MapScreen, TheSlideUpMenuOpensTheShopAndTheInventory) {
    const std::pair<bool, const char*> cases[] = {{true, "shop"}, {false, "inventory"}};
    for (const auto& [shop, name] : cases) {
        SCOPED_TRACE(name);
        // Each round opens a new map, since the round before left the shop or the inventory as the
        // running scene.
        MapLayer& map = openMap();
        MenuSlideUp& menu = *map.getSlideMenu();
        tap(menu.getGearButton());
        app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
        tap(shop ? menu.getShopButton() : menu.getInventoryButton());
        app->advance(1);
        EXPECT_EQ(dynamic_cast<ShopScene*>(app->runningScene()) != nullptr, shop);
        EXPECT_EQ(dynamic_cast<InventoryScene*>(app->runningScene()) != nullptr, !shop);
    }
}

// Null means the buttons were not created for a guest, which is more than being hidden.
TEST_F(MapScreen, AGuestSeesNoOnlineButtons) {
    MapLayer& map = openMap();
    EXPECT_EQ(map.getDailyGiftButton(), nullptr);
    EXPECT_EQ(map.getWheelButton(), nullptr);
    EXPECT_EQ(map.getInviteButton(), nullptr);
    EXPECT_EQ(map.getNewsButton(), nullptr);
}

TEST_F(MapScreen, ALoggedInPlayerSeesTheRewardRowAndTheSpinCountdown) {
    // Answers every request with the same success and empty data, so calls made by a logged-in
    // profile get a reply without reaching a real server.
    e2d::test::LoopbackHttpServer server([](const e2d::test::LoopbackHttpServer::Request&) {
        return e2d::test::LoopbackHttpServer::Reply{200, "application/json", "{\"error\":0,\"data\":{}}"};
    });
    serverUrl = server.url("/");
    AppConst::SERVER_URL = serverUrl.c_str();
    // The session and user type must be stored before loadAll for the profile to come up logged
    // in. The player's id joins the two as type_session, here google_abc.
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_Session", "abc");
    e2d::UserDefault::getInstance().setStringForKey("Key_SR_User_Type", "google");
    savedPlayer("google_abc");
    AppConst::isGetWheelFortune = true;
    ResourceLoader::loadAll();
    const int now = AppConnection::getInstance()->getServerTime();
    // Set between loading and creating the map, which is why openMap isn't used. 3661 seconds
    // ahead reads 01:01:01 at once.
    ItemInfo::getInstance()->nextTime = now + 3661;
    app->runScene(MapScene::create());
    MapLayer& map = *mapLayer();
    ASSERT_NE(map.getDailyGiftButton(), nullptr);
    ASSERT_NE(map.getWheelButton(), nullptr);
    ASSERT_NE(map.getInviteButton(), nullptr);
    ASSERT_NE(map.getNewsButton(), nullptr);
    ASSERT_NE(map.getSpinCountdown(), nullptr);
    EXPECT_EQ(map.getSpinCountdown()->getString(), "01:01:01");
    EXPECT_TRUE(map.getInviteTip()->isVisible()) << "the invite hint nudges until the first invite";
    app->advance(1);
    screenshot("logged-in");

    ItemInfo::getInstance()->nextTime = AppConnection::getInstance()->getServerTime() + 59;
    // The timer callback is called by hand to refresh the text without running frames. Below an
    // hour the hours are dropped, so 59 seconds read 00:59.
    map.update_Time_Spin(1);
    EXPECT_EQ(map.getSpinCountdown()->getString(), "00:59");
    ItemInfo::getInstance()->nextTime = AppConnection::getInstance()->getServerTime() + 1;
    // The spin is 1 second away and 2.1 seconds are run, so the countdown passes 0 with room to
    // spare. The label is then gone, not merely hidden, and the marker has a running action.
    app->advanceSeconds(2.1f);
    EXPECT_EQ(map.getSpinCountdown(), nullptr) << "at 0 the countdown goes";
    ASSERT_NE(map.getWheelMarker(), nullptr);
    EXPECT_TRUE(map.getWheelMarker()->isVisible()) << "and the wheel marker moves";
    EXPECT_GT(map.getWheelMarker()->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace scenario
