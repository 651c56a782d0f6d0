// A new player's first visit, through the screens' own touch handlers: the
// tutorial leads from the map's menu to the shop (first craft, first bullet
// type), back, to the inventory (equip both), back, to level 1 twice, the
// guide and start; the level is won, and after a restart the tutorial never
// shows again. A picture of every step is written to build/journey.
#include "ScreenJourney.h"
#include "data/UserInfo.h"
#include "engine/scene/Sprite.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "tools/Pilot.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/inventory/UpgradeItemLayer.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MenuSlideUp.h"
#include "ui/shop/CustomShopCell.h"
#include "ui/shop/ShopLayer.h"
#include "ui/shop/ShopScene.h"
#include "ui/tutorial/TutorialLayer.h"

namespace scenario {
namespace {

class TutorialJourney : public ScreenJourney {
protected:
    template <typename T> T* find(e2d::Node* node) const {
        if (!node) return nullptr;
        for (e2d::Node* child : node->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
            if (T* deeper = find<T>(child)) return deeper;
        }
        return nullptr;
    }
    TutorialLayer* tutorial() const { return find<TutorialLayer>(app->runningScene()); }
    ShopLayer* shop() const {
        auto* scene = dynamic_cast<ShopScene*>(app->runningScene());
        return scene ? scene->shopLayer : nullptr;
    }
    InventoryLayer* inventory() const {
        auto* scene = dynamic_cast<InventoryScene*>(app->runningScene());
        return scene ? scene->inventoryLayer : nullptr;
    }
    GameLayer* gameLayer() const {
        auto* scene = dynamic_cast<GameScene*>(app->runningScene());
        return scene ? scene->gameLayer : nullptr;
    }
    // The step shown and its picture.
    void expectStep(int step, const std::string& picture) {
        ASSERT_NE(tutorial(), nullptr) << "step " << step;
        EXPECT_EQ(AppConst::tutorStep, step);
        screenshot(picture);
    }
    void tapIn(e2d::Node* node, int frames = 1) {
        tap(node);
        app->advance(frames);
    }
    void toMap() {
        launch();
        ASSERT_TRUE(runUntil(4 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
        app->advance(1);
        tap(menuLayer()->getStartButton());
        app->advance(1);
        ASSERT_NE(mapLayer(), nullptr);
    }
    void openMenu() {
        tap(mapLayer()->getSlideMenu()->getGearButton());
        app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
    }
};

TEST_F(TutorialJourney, ANewPlayerIsLedThroughEveryStepOnce) {
    AppConst::tutorStep = AppConst::tutorNextStep = 0;
    toMap();
    UserInfo& user = *UserInfo::getInstance();
    ASSERT_TRUE(user.tutorialActive);
    EXPECT_EQ(user.gold, 100);
    expectStep(1, "01-map-menu");
    // Refused on the map while the tutorial runs: the back key.
    app->pressBack();
    app->advance(1);
    ASSERT_NE(mapLayer(), nullptr);

    openMenu();
    expectStep(2, "02-map-shop");
    tap(mapLayer()->getSlideMenu()->getShopButton());
    app->advance(1);
    ASSERT_NE(shop(), nullptr);
    expectStep(3, "03-shop-buy-craft");
    // A wrong craft does nothing.
    tapIn(shop()->getShipCells().at(1)->buyButton);
    EXPECT_TRUE(user.ownedCrafts.empty());
    tapIn(shop()->getShipCells().at(0)->buyButton);
    EXPECT_EQ(user.ownedCrafts, std::vector<int>{1});
    expectStep(4, "04-shop-bullet-tab");
    tapIn(shop()->bulletTab);
    expectStep(5, "05-shop-buy-bullet");
    tapIn(shop()->getBulletCells().at(0)->buyButton);
    EXPECT_EQ(user.ownedBullets, std::vector<int>{1});
    EXPECT_EQ(user.gold, 0);
    expectStep(6, "06-shop-back");
    tapIn(shop()->backButton);
    ASSERT_NE(mapLayer(), nullptr);
    expectStep(1, "07-map-menu-again");

    openMenu();
    expectStep(7, "08-map-inventory");
    tap(mapLayer()->getSlideMenu()->getInventoryButton());
    app->advance(1);
    ASSERT_NE(inventory(), nullptr);
    expectStep(8, "09-inventory-equip-craft");
    tapIn(inventory()->upgradePanel->equipButton);
    EXPECT_EQ(user.craftId, 1);
    expectStep(9, "10-inventory-bullet-tab");
    tapIn(inventory()->bulletTab);
    expectStep(10, "11-inventory-equip-bullet");
    tapIn(inventory()->upgradePanel->equipButton);
    EXPECT_EQ(user.bulletId, 1);
    expectStep(11, "12-inventory-back");
    tapIn(inventory()->backButton);
    ASSERT_NE(mapLayer(), nullptr);
    expectStep(12, "13-map-level-1");

    CircleSprite* first = mapLayer()->findLevel(1, 1);
    ASSERT_NE(first, nullptr);
    tapIn(first->getLevelButton());
    expectStep(13, "14-map-level-1-again");
    tapIn(first->getLevelButton());
    GameLayer* game = gameLayer();
    ASSERT_NE(game, nullptr);
    expectStep(14, "15-game-guide");
    // Nothing moves while the guide is up.
    app->advanceSeconds(3);
    EXPECT_EQ(GameManager::getInstance()->state, STATE_READY);
    tap(tutorial()->getStartButton());
    EXPECT_FALSE(user.tutorialActive);
    EXPECT_EQ(tutorial(), nullptr);
    flyToTheEnd(*game);
    ASSERT_EQ(GameManager::getInstance()->state, STATE_ENDED);
    EXPECT_TRUE(GameManager::getInstance()->isWin) << "the pilot wins level 1-1";
    app->touchEnded(e2d::Vec2(240, 200));
    app->advanceSeconds(3.6f);
    screenshot("16-won");

    // A restart: the store read from its file, the profile loaded again.
    restartStore();
    AppConst::tutorStep = AppConst::tutorNextStep = 0;
    toMap();
    EXPECT_FALSE(UserInfo::getInstance()->tutorialActive);
    EXPECT_EQ(tutorial(), nullptr);
    screenshot("17-map-after-restart");
}

TEST_F(TutorialJourney, LeavingMidWayStartsAgainAtTheFirstStep) {
    AppConst::tutorStep = AppConst::tutorNextStep = 0;
    toMap();
    openMenu();
    tap(mapLayer()->getSlideMenu()->getShopButton());
    app->advance(1);
    ASSERT_NE(shop(), nullptr);
    tapIn(shop()->getShipCells().at(0)->buyButton);
    ASSERT_EQ(AppConst::tutorStep, 4);
    // A restart in the middle: the map begins at step 1, and the shop goes on with the bullets.
    restartStore();
    AppConst::tutorStep = AppConst::tutorNextStep = 0;
    toMap();
    expectStep(1, "restart-map");
    openMenu();
    tap(mapLayer()->getSlideMenu()->getShopButton());
    app->advance(1);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(AppConst::tutorStep, 4);
}

TEST_F(TutorialJourney, SkippingOnTheMapFreesItAtOnceAndForGood) {
    AppConst::tutorStep = AppConst::tutorNextStep = 0;
    toMap();
    ASSERT_NE(tutorial(), nullptr);
    tap(tutorial()->getSkipButton());
    app->advance(1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(UserInfo::getInstance()->tutorialActive);
    app->pressBack();
    app->advance(1);
    EXPECT_NE(menuLayer(), nullptr) << "the back key works again";
    restartStore();
    toMap();
    EXPECT_EQ(tutorial(), nullptr);
}

} // namespace
} // namespace scenario
