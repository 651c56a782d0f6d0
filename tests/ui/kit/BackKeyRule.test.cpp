// The one back-key rule of every screen, driven over every popup each screen
// shows: the key closes the popup on top (a popup with no close action keeps
// it), the screen beneath does not act as well, and the quit question is
// asked once.
#include "../ScreenTestbed.h"
#include "data/LevelData.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/PausePopup.h"
#include "game/ResultInfo.h"
#include "game/ResultPopup.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/kit/TopmostPopup.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MapLayer.h"
#include "ui/map/MapScene.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"
#include "ui/popups/SettingPopup.h"
#include "ui/shop/ShopLayer.h"
#include "ui/shop/ShopScene.h"

namespace screen_test {
namespace {

using Ended = e2d::ui::Widget::TouchEventType;
constexpr Ended ENDED = Ended::ENDED;

enum class Screen { MENU, MAP, SHOP, INVENTORY, GAME };

// One popup and what the back key must do to it. The lambdas in the table capture nothing, so they
// convert to the plain function pointer, and everything they need has to come from the screen
// argument or from process-wide objects.
struct Case {
    const char* name;
    Screen screen;
    // Opens the popup the way the screen does; returns it.
    BasePopup* (*open)(ScreenLayer& screen);
    // True if one back press must take the popup off its parent, false if the popup must stay
    // where it is.
    bool closes;
};

BasePopup* top(ScreenLayer& screen) {
    return topmostPopup(screen);
}

// The first tap selects the level and the second tries to enter it, which brings up the must-buy
// popup. The cast to a reference throws if a row names a screen that is not the map.
BasePopup* levelTwice(ScreenLayer& screen) {
    auto& map = dynamic_cast<MapLayer&>(screen);
    CircleSprite* level = map.findLevel(1, 1);
    map.levelTapped(level, ENDED);
    map.levelTapped(level, ENDED);
    return top(screen);
}

// Opens one of the map popups that need a login. The flag is set on the shared profile after the
// map was opened as a guest, and the test's loop clears it again around each row.
BasePopup* loggedIn(ScreenLayer& screen, void (MapLayer::*button)(e2d::Ref*, Ended)) {
    UserInfo::getInstance()->loggedIn = true;
    (dynamic_cast<MapLayer&>(screen).*button)(nullptr, ENDED);
    return top(screen);
}

// Each row runs on a newly opened screen, so a row does not find another row's popup. The Screen
// value must match the layer type that the row's lambda casts to.
const Case CASES[] = {
    {"menu: coming soon", Screen::MENU,
     [](ScreenLayer& s) {
         dynamic_cast<MenuLayer&>(s).leaderboardClicked(nullptr, ENDED);
         return top(s);
     },
     true},
    {"menu: the quit question", Screen::MENU,
     [](ScreenLayer& s) {
         // The key handler is called directly because the lambda cannot reach the fixture's app.
         // The test's own press is then the second one: it must answer the question and not ask it
         // again.
         s.onKeyReleased(e2d::EventKeyboard::KeyCode::KEY_BACK, nullptr);
         return top(s);
     },
     true},
    {"menu: the sync question", Screen::MENU,
     [](ScreenLayer& s) -> BasePopup* { return s.showMessage(AppConst::MESS_SYNC_DATA, OK_NO); }, true},
    {"menu: a failed upload", Screen::MENU,
     [](ScreenLayer& s) -> BasePopup* { return s.showMessage(AppConst::MESS_UNDEFINED_ERROR, RETRY_NO); },
     true},
    {"menu: settings", Screen::MENU,
     [](ScreenLayer& s) -> BasePopup* {
         auto& menu = dynamic_cast<MenuLayer&>(s);
         menu.settingClicked(nullptr, ENDED);
         return menu.getSettingPopup();
     },
     true},
    {"menu: a box over the settings", Screen::MENU,
     [](ScreenLayer& s) -> BasePopup* {
         auto& menu = dynamic_cast<MenuLayer&>(s);
         menu.settingClicked(nullptr, ENDED);
         // The box hangs inside the settings popup and not on the screen, which makes this the row
         // where the test also checks that the popup beneath survives the key.
         auto* box = MessagePopup::create(AppConst::MESS_LOGIN_FAILED, OK);
         menu.getSettingPopup()->addChild(box, 10);
         return box;
     },
     true},
    {"menu: loading", Screen::MENU,
     [](ScreenLayer& s) -> BasePopup* {
         s.showLoading();
         return s.loadingPopup;
     },
     false},
    {"map: wheel", Screen::MAP, [](ScreenLayer& s) { return loggedIn(s, &MapLayer::btnWheelClicked); }, true},
    {"map: daily gift", Screen::MAP,
     [](ScreenLayer& s) { return loggedIn(s, &MapLayer::btnDailygiftClicked); }, true},
    {"map: news", Screen::MAP, [](ScreenLayer& s) { return loggedIn(s, &MapLayer::btnNewsClicked); }, true},
    {"map: must buy", Screen::MAP, levelTwice, true},
    {"map: a box without buttons", Screen::MAP,
     [](ScreenLayer& s) -> BasePopup* { return s.showMessage("...", 0); }, false},
    {"shop: not enough money", Screen::SHOP,
     [](ScreenLayer& s) {
         dynamic_cast<ShopLayer&>(s).changeCoint(-1);
         return top(s);
     },
     true},
    {"shop: loading", Screen::SHOP,
     [](ScreenLayer& s) -> BasePopup* {
         s.showLoading();
         return s.loadingPopup;
     },
     false},
    {"inventory: not enough money", Screen::INVENTORY,
     [](ScreenLayer& s) {
         dynamic_cast<InventoryLayer&>(s).showNotEnoughMoneyPopup();
         return top(s);
     },
     true},
    {"game: pause", Screen::GAME,
     [](ScreenLayer& s) -> BasePopup* {
         // The popup is created here and handed to showPopup(), so the row tests the key on an
         // open pause popup and not the key press that pauses a game.
         auto* pause = PausePopup::create();
         s.showPopup(pause);
         return pause;
     },
     false},
    {"game: result", Screen::GAME,
     [](ScreenLayer& s) -> BasePopup* {
         ResultInfo result;
         result.galaxyId = result.level = 1;
         auto* popup = ResultPopup::create(result);
         s.showPopup(popup);
         return popup;
     },
     false},
};

class BackKeyRule : public ScreenTestbed {
protected:
    // Runs a new scene for the screen and returns its layer, which belongs to that scene and is
    // good only while the scene lives.
    ScreenLayer& open(Screen screen) {
        switch (screen) {
        case Screen::MENU:
            return *show(MenuScene::create())->menuLayer;
        case Screen::MAP:
            return *show(MapScene::create())->mapLayer;
        case Screen::SHOP:
            return *show(ShopScene::create())->shopLayer;
        case Screen::INVENTORY:
            return *show(InventoryScene::create())->inventoryLayer;
        case Screen::GAME: {
            // The game starts with craft 1 and bullet 1, so the test must have put both in the
            // catalogues before it opens this screen.
            user().craftId = user().bulletId = 1;
            LevelInfo level;
            LevelData::readLevelInfo(level, 1, 1);
            return *show(GameScene::create(level))->gameLayer;
        }
        }
        return *static_cast<ScreenLayer*>(nullptr);
    }
    // Counts boxes at any depth under the screen. Each box adds 1 if one of its labels is exactly
    // the quit text, so two stacked questions would give 2.
    static int quitQuestions(const e2d::Node& screen) {
        int count = 0;
        for (MessagePopup* box : messages(screen))
            count += containsText(*box, AppConst::MESS_QUIT);
        return count;
    }
};

TEST_F(BackKeyRule, TheKeyClosesThePopupOnTopAndOnlyThat) {
    crafts(1);
    bullets(1);
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        user().loggedIn = false;
        ScreenLayer& screen = open(c.screen);
        e2d::Scene* scene = app->runningScene();
        BasePopup* popup = c.open(screen);
        ASSERT_NE(popup, nullptr);
        // The popup must be on top before the key is pressed, or the press would say nothing about
        // this row. A failed ASSERT ends the whole test, so later rows are not run.
        ASSERT_EQ(topmostPopup(screen), popup);
        BasePopup* beneath = popup->getParent() ? dynamic_cast<BasePopup*>(popup->getParent()) : nullptr;
        // Closing the popup may drop the last reference to it. This one keeps it alive so that
        // getParent() can still be asked after the press; the release() below pairs with it.
        popup->retain();
        // Opening the screen may have logged scene changes. Clearing the log leaves only what the
        // key press causes.
        capturedLog().clear();

        app->pressBack();
        app->advance(1);
        // Checks both ways at once: a closing popup must have lost its parent, and one that stays
        // must still have it.
        EXPECT_EQ(popup->getParent() == nullptr, c.closes);
        EXPECT_EQ(app->runningScene(), scene) << "the screen stays";
        EXPECT_FALSE(logged("SceneManager::show"));
        EXPECT_EQ(quitQuestions(screen), 0) << "no quit question comes up";
        if (beneath) {
            EXPECT_EQ(topmostPopup(screen), beneath) << "the popup under it stays";
        }
        popup->release();
        user().loggedIn = false;
        // Takes down the loading popup of the rows that show one, since the key left it open.
        screen.hideLoading();
        app->advance(1);
    }
}

TEST_F(BackKeyRule, TheMenuAsksToQuitOnceAndTheMapLeavesOnlyWhenClear) {
    MenuLayer& menu = *show(MenuScene::create())->menuLayer;
    app->pressBack();
    EXPECT_EQ(quitQuestions(menu), 1);
    app->pressBack();
    EXPECT_EQ(quitQuestions(menu), 0) << "the second press answers NO";
    EXPECT_FALSE(e2d::Director::getInstance()->isEnding());
    // With no question open, the three presses ask, answer NO and ask again, so exactly one
    // question is left.
    app->pressBack();
    app->pressBack();
    app->pressBack();
    EXPECT_EQ(quitQuestions(menu), 1) << "never two questions";

    MapLayer& map = *show(MapScene::create())->mapLayer;
    map.showMessage(AppConst::MESS_COMMING_SOON, OK);
    // From here the log shows what each press does: the first closes the box and must not change
    // the scene, the second finds the map clear and goes back to the menu.
    capturedLog().clear();
    app->pressBack();
    EXPECT_FALSE(logged("SceneManager::showMenuScene"));
    app->pressBack();
    EXPECT_TRUE(logged("SceneManager::showMenuScene"));
}

} // namespace
} // namespace screen_test
