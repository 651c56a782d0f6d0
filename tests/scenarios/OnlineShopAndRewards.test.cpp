// A logged-in player against the real local server, through the screens'
// own buttons: a purchase in the shop and an equip in the inventory are the
// server's (the profile afterwards holds what it answered), the daily gift
// is taken once (a second tap sends nothing; the server refuses a second
// taking on the same day), and a spin of the wheel lands on the slot of the
// prize the server chose, read from the wheel's final rotation.
#include "OnlineScenario.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "ui/LoadingPopup.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/inventory/UpgradeItemLayer.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"
#include "ui/popups/DailygiftPopup.h"
#include "ui/popups/WheelPopup.h"
#include "ui/shop/CustomShopCell.h"
#include "ui/shop/ShopLayer.h"
#include "ui/shop/ShopScene.h"

namespace scenario {
namespace {

class OnlineShopAndRewards : public OnlineScenario {
protected:
    OnlineShopAndRewards() : OnlineScenario("grace") {}

    void SetUp() override {
        OnlineScenario::SetUp();
        if (HasFatalFailure()) return;
        UserInfo::getInstance()->getDataFromCache();
        // The reward holders live for the process; earlier tests may have filled them.
        Gift::getInstance()->gifts.clear();
        Gift::getInstance()->receivedGift.reset();
        Gift::getInstance()->received = true;
        ItemInfo::list.clear();
        *ItemInfo::getInstance() = ItemInfo();
        logIn();
    }
    void logIn() {
        SceneManager::getInstance()->showMenuScene();
        app->director().applyPendingScene();
        app->advance(1);
        auto* menu = dynamic_cast<MenuScene*>(app->runningScene());
        ASSERT_NE(menu, nullptr);
        app->tap(e2d::test::HeadlessApp::centerOf(*menu->menuLayer->getFacebookButton()));
        UserInfo& user = *UserInfo::getInstance();
        ASSERT_TRUE(waitFor([&] { return user.loggedIn && logged("rift_getshopitem"); }));
        // Whatever the chain asks next (a guest upload) settles before the screens start.
        app->advanceSeconds(1);
        user.tutorialActive = false;
    }
    void tapNode(const e2d::Node& node) {
        app->tap(e2d::test::HeadlessApp::centerOf(node));
        app->advance(1);
    }
    static bool loadingShown() { return LoadingPopup::getInstance()->getParent() != nullptr; }
    // A plain screen for the popups, as the map is for them.
    e2d::Layer* popupScreen() {
        e2d::Scene* scene = e2d::Scene::create();
        e2d::Layer* layer = e2d::Layer::create();
        scene->addChild(layer);
        app->runScene(scene);
        app->advance(1);
        return layer;
    }
};

TEST_F(OnlineShopAndRewards, PurchasesAndEquipmentAreTheServers) {
    UserInfo& user = *UserInfo::getInstance();
    const int goldBefore = user.gold;
    const int price = CraftData::getCraftInfo(1).price;
    ASSERT_GE(goldBefore, price) << "a new account can afford the first craft";
    SceneManager::getInstance()->showShopScene();
    app->director().applyPendingScene();
    app->advance(1);
    ShopLayer& shop = *dynamic_cast<ShopScene*>(app->runningScene())->shopLayer;
    CustomShopCell& first = *shop.getShipCells().at(0);
    // Looked at before the next frame: on loopback the answer can be back by then.
    app->tap(e2d::test::HeadlessApp::centerOf(*first.buyButton));
    EXPECT_TRUE(loadingShown()) << "the purchase waits for the server behind the loading panel";
    EXPECT_TRUE(user.ownedCrafts.empty()) << "nothing changes before the answer";
    ASSERT_TRUE(waitFor([&] { return !loadingShown(); }));
    EXPECT_EQ(user.ownedCrafts, std::vector<int>{1});
    EXPECT_EQ(user.gold, goldBefore - price);
    EXPECT_FALSE(first.buyButton->isEnabled());
    EXPECT_EQ(shop.goldLabel->getString(), std::to_string(user.gold));

    SceneManager::getInstance()->showInventoryScene();
    app->director().applyPendingScene();
    app->advance(1);
    InventoryLayer& inventory = *dynamic_cast<InventoryScene*>(app->runningScene())->inventoryLayer;
    tapNode(*inventory.upgradePanel->equipButton);
    ASSERT_TRUE(waitFor([&] { return !loadingShown(); }));
    EXPECT_EQ(user.craftId, 1);
    EXPECT_FALSE(inventory.upgradePanel->equipButton->isEnabled());

    // What the server holds: the user data fetched afresh gives the same profile.
    const std::vector<int> owned = user.ownedCrafts;
    const int gold = user.gold;
    user.ownedCrafts.clear();
    user.craftId = 0;
    AppConnection::getInstance()->getUserInfo();
    ASSERT_TRUE(waitFor([&] { return !user.ownedCrafts.empty(); }));
    EXPECT_EQ(user.ownedCrafts, owned);
    EXPECT_EQ(user.craftId, 1);
    EXPECT_EQ(user.gold, gold);
}

TEST_F(OnlineShopAndRewards, TheDailyGiftIsTakenOnce) {
    Gift& gift = *Gift::getInstance();
    AppConnection::getInstance()->getDailygift();
    ASSERT_TRUE(waitFor([&] { return !gift.gifts.empty(); }));
    ASSERT_FALSE(gift.received) << "a new account has today's gift waiting";
    const int days = gift.numDays;
    UserInfo& user = *UserInfo::getInstance();
    const int goldBefore = user.gold;

    e2d::Layer* screen = popupScreen();
    DailygiftPopup* popup = DailygiftPopup::create();
    screen->addChild(popup, 10);
    app->advance(1);
    tapNode(*popup->receiveButton);
    EXPECT_FALSE(popup->receiveButton->isEnabled());
    ASSERT_TRUE(waitFor([&] { return gift.received && gift.numDays == days + 1; }));
    ASSERT_NE(gift.receivedGift, nullptr);
    if (gift.receivedGift->type == 0) {
        EXPECT_EQ(user.gold, goldBefore + gift.receivedGift->num);
    }
    capturedLog().clear();
    tapNode(*popup->receiveButton);
    app->advanceSeconds(0.5f);
    EXPECT_FALSE(logged("rift_recievedailygift")) << "a second tap sends nothing";

    // The server itself says today's gift is taken when asked again.
    gift.received = false;
    AppConnection::getInstance()->getDailygift();
    ASSERT_TRUE(waitFor([&] { return gift.received; }));
    EXPECT_EQ(gift.numDays, days + 1);
}

// The server's own clock decides the day: the same account on the same
// database, served a day later, has the next gift of its streak waiting.
TEST_F(OnlineShopAndRewards, TheNextServerDayBringsTheNextGift) {
    Gift& gift = *Gift::getInstance();
    AppConnection::getInstance()->receiveDailyGift();
    ASSERT_TRUE(waitFor([&] { return gift.receivedGift != nullptr; }));
    AppConnection::getInstance()->getDailygift();
    ASSERT_TRUE(waitFor([&] { return !gift.gifts.empty(); }));
    ASSERT_TRUE(gift.received) << "today's gift is taken";
    const int days = gift.numDays;

    server.stop();
    skyrift::test::LocalServerOptions nextDay;
    nextDay.database = server.databaseUrl();
    nextDay.clockOffsetSeconds = 24 * 60 * 60;
    skyrift::test::LocalServer tomorrow(nextDay);
    ASSERT_TRUE(tomorrow.start());
    DeploymentSettings settings = DeploymentSettings::current();
    settings.serverUrl = tomorrow.baseUrl();
    settings.identityUrl = tomorrow.identityUrl();
    DeploymentSettings::install(settings);

    gift.received = true;
    AppConnection::getInstance()->getDailygift();
    ASSERT_TRUE(waitFor([&] { return !gift.received; })) << "a new server day has a gift waiting";
    EXPECT_EQ(gift.numDays, days) << "the streak moves on only when the gift is taken";
    gift.receivedGift.reset();
    AppConnection::getInstance()->receiveDailyGift();
    ASSERT_TRUE(waitFor([&] { return gift.receivedGift != nullptr; }));
    AppConnection::getInstance()->getDailygift();
    ASSERT_TRUE(waitFor([&] { return gift.received; }));
    EXPECT_EQ(gift.numDays, days + 1) << "two days in a row make a streak of one more";
}

TEST_F(OnlineShopAndRewards, ASpinLandsOnThePrizeTheServerChose) {
    AppConnection::getInstance()->getWheelFortuneGifts();
    ASSERT_TRUE(waitFor([] { return !ItemInfo::list.empty(); }));
    app->advance(2);
    e2d::Layer* screen = popupScreen();
    WheelPopup* wheel = WheelPopup::create();
    screen->addChild(wheel, 10);
    app->advance(1);
    ASSERT_TRUE(wheel->canSpin) << "a new account has its free spin";
    UserInfo& user = *UserInfo::getInstance();
    const int goldBefore = user.gold;
    tapNode(*wheel->spinButton);
    ASSERT_TRUE(waitFor([&] { return wheel->isTurning(); }));
    const int prize = ItemInfo::getInstance()->id;
    ItemInfo won;
    ASSERT_TRUE(ItemInfo::getItemInfo(prize, won));
    app->advanceSeconds(5.2f);
    EXPECT_FALSE(wheel->isTurning());
    EXPECT_EQ(WheelPopup::slotUnderPointer(wheel->wheel->getRotation()), prize);
    EXPECT_EQ(user.gold, goldBefore + won.num);
    EXPECT_FALSE(wheel->canSpin);
    EXPECT_NE(wheel->timeLabel->getString(), "1 SPIN");
}

} // namespace
} // namespace scenario
