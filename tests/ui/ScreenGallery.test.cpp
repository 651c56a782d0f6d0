// Every screen and popup, drawn at a 480 x 800 window, a 1280 x 720 window and
// a 1920 x 1080 full screen, written to build/gallery/<size>/ for a person to
// look at. Each picture is checked for what the letterbox promises: the bars
// beside the design area stay black (nothing is drawn on them, not even a
// popup that slides in from off screen) and the design area is drawn.
#include <filesystem>

#include "ScreenTestbed.h"
#include "data/DeploymentSettings.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "data/LevelData.h"
#include "engine/app/View.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/PausePopup.h"
#include "game/ResultPopup.h"
#include "online/AppConnection.h"
#include "online/News.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/kit/VisibleRect.h"
#include "ui/loading/LoadingLayer.h"
#include "ui/loading/LoadingScene.h"
#include "ui/loading/ReconnectPopup.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MapLayer.h"
#include "ui/map/MapScene.h"
#include "ui/map/MenuSlideUp.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"
#include "ui/popups/SettingPopup.h"
#include "ui/shop/ShopLayer.h"
#include "ui/shop/ShopScene.h"

namespace screen_test {
namespace {

// The phase the tests pass when they call a screen's click handler directly, which stands in for a
// finished tap on the button.
constexpr auto ENDED = e2d::ui::Widget::TouchEventType::ENDED;
// The first size is also the resting one: shoot() and TearDown() go back to SIZES[0], so a screen
// opened after a picture is built at 480 x 800 and only later resized. Keep that entry first.
const e2d::Size SIZES[] = {{480, 800}, {1280, 720}, {1920, 1080}};

class ScreenGallery : public ScreenTestbed {
protected:
    void SetUp() override {
        ScreenTestbed::SetUp();
        // A server that refuses at once: a screen that asks shows its failure
        // box quickly, and the pictures close it before they are taken.
        DeploymentSettings refusing = saved;
        refusing.serverUrl = "http://127.0.0.1:9/";
        DeploymentSettings::install(refusing);
        // The base SetUp() empties both catalogues, so the records have to go in after it. Crafts
        // 1 to 3 cost 100, 200 and 300 gold, bullets 1 and 2 cost 40 and 80.
        crafts(3);
        bullets(2);
    }
    void TearDown() override {
        // A failed ASSERT leaves shoot() before it restores the window, so the size is put back
        // here as well, ahead of the base TearDown(). The login flag, the connection and the
        // settings are process-wide and would otherwise reach the next test.
        view().setFrameSize(SIZES[0]);
        user().loggedIn = false;
        AppConnection::destroyInstance();
        DeploymentSettings::install(saved);
        ScreenTestbed::TearDown();
    }
    static e2d::View& view() { return *e2d::Director::getInstance()->getView(); }

    // The running scene at every size.
    void shoot(const std::string& name) {
        // ASSERT returns from shoot() alone: when one size fails, the remaining sizes are skipped
        // but the test goes on to its next picture.
        for (const e2d::Size& size : SIZES) {
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(size.width)));
            view().setFrameSize(size);
            // At 1280 x 720 the picture "map-news" ends up as gallery/1280x720/map-news.png under
            // the build directory.
            const std::filesystem::path dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / "gallery" /
                                              (std::to_string(static_cast<int>(size.width)) + "x" +
                                               std::to_string(static_cast<int>(size.height)));
            std::filesystem::create_directories(dir);
            // The picture is written before its pixels are checked, so a frame that fails the bar
            // check is still on disk to look at.
            ASSERT_TRUE(app->saveFrame((dir / (name + ".png")).string()));
            e2d::Image frame;
            ASSERT_TRUE(e2d::Director::getInstance()->getRenderer()->readPixels(frame));
            // checkBars() indexes the frame with window coordinates, so the frame read back must
            // be exactly as wide as the window.
            ASSERT_EQ(frame.getWidth(), static_cast<int>(size.width));
            checkBars(frame, view().getMapping());
        }
        view().setFrameSize(SIZES[0]);
    }
    static void checkBars(const e2d::Image& frame, const e2d::Letterbox& box) {
        const e2d::Rect area = box.viewport();
        int drawn = 0;
        // Rows 10, 60, 110 and so on are sampled, which gives 16 rows in a frame 800 high and 22
        // in one 1080 high.
        for (int y = 10; y < frame.getHeight(); y += 50) {
            // With an area that starts left of x = 2 there is no bar to sample, and getMinX() - 2
            // would fall outside the frame. For an area from x = 424 to 856 in a frame 1280 wide,
            // the columns read are 0, 422, 1279 and 857: both outer edges and a pixel just outside
            // each side of the area.
            if (area.getMinX() >= 2) {
                EXPECT_EQ(frame.getPixel(0, y), e2d::Color4B::BLACK);
                EXPECT_EQ(frame.getPixel(static_cast<int>(area.getMinX()) - 2, y), e2d::Color4B::BLACK);
                EXPECT_EQ(frame.getPixel(frame.getWidth() - 1, y), e2d::Color4B::BLACK);
                EXPECT_EQ(frame.getPixel(static_cast<int>(area.getMaxX()) + 1, y), e2d::Color4B::BLACK);
            }
            const e2d::Color4B inside = frame.getPixel(static_cast<int>(area.getMidX()), y);
            // The sum is taken before the comparison, so each row adds 1 if its middle pixel has
            // any colour and 0 if it is black. One coloured row is enough to pass, since a screen
            // may well be black in places.
            drawn += inside.r + inside.g + inside.b > 0;
        }
        EXPECT_GT(drawn, 0) << "the design area is drawn";
    }
    // Closes the failure box a refused request put up, if it came.
    void dismissFailure(ScreenLayer& screen) {
        // Waits at most 1500 ms for a box. Running out of time is no failure, because a screen
        // that asked for nothing shows none.
        app->advanceUntil([&] { return !messages(screen).empty(); }, std::chrono::milliseconds(1500));
        // One back press closes one box, so stacked boxes go one by one. Each box must be one the
        // back key can close, or the loop would not end.
        while (!messages(screen).empty()) {
            app->pressBack();
            app->advance(1);
        }
    }
    template <typename Scene> Scene* open(Scene* scene) {
        Scene* shown = show(scene);
        app->advance(2);
        return shown;
    }

    // A copy taken when the fixture is constructed, before SetUp() installs the refusing address,
    // so TearDown() can put back what the test found.
    const DeploymentSettings saved = DeploymentSettings::current();
};

TEST_F(ScreenGallery, LoadingAndMenu) {
    open(LoadingScene::create());
    shoot("loading");
    LoadingScene* loading = open(LoadingScene::create());
    loading->loadingLayer->addChild(ReconnectPopup::create(), 10);
    app->advance(1);
    shoot("loading-reconnect");

    MenuLayer& menu = *open(MenuScene::create())->menuLayer;
    shoot("menu-guest");
    menu.leaderboardClicked(nullptr, ENDED);
    shoot("menu-coming-soon");
    // The first press closes the coming-soon box. The second finds the menu clear and brings up
    // the quit question, and the press after the picture answers it with NO.
    app->pressBack();
    app->pressBack();
    shoot("menu-quit-question");
    app->pressBack();
    menu.showMessage(AppConst::MESS_SYNC_DATA, OK_NO);
    shoot("menu-sync-question");
    app->pressBack();
    menu.settingClicked(nullptr, ENDED);
    app->advance(1);
    shoot("menu-settings");
    menu.getSettingPopup()->addChild(MessagePopup::create(AppConst::MESS_LOGIN_FAILED, OK), 10);
    shoot("menu-settings-login-failed");
    // The login box is a child of the settings popup and goes with the first press; the second
    // closes the settings themselves.
    app->pressBack();
    app->pressBack();
    menu.showLoading();
    shoot("menu-loading");
    // The back key does not close the loading popup, so it is taken down by hand.
    menu.hideLoading();

    user().loggedIn = true;
    user().displayName = "Ada Lovelace";
    user().userType = "google";
    MenuLayer& loggedIn = *open(MenuScene::create())->menuLayer;
    shoot("menu-logged-in");
    loggedIn.settingClicked(nullptr, ENDED);
    app->advance(1);
    shoot("menu-settings-logged-in");
}

TEST_F(ScreenGallery, MapAndItsPopups) {
    MapLayer& map = *open(MapScene::create())->mapLayer;
    shoot("map-guest");
    map.levelTapped(map.findLevel(1, 1), ENDED);
    shoot("map-level-selected");
    // The first tap only selected the level; a second tap on the same circle tries to enter it and
    // opens the must-buy popup.
    map.levelTapped(map.findLevel(1, 1), ENDED);
    shoot("map-must-buy");
    app->pressBack();
    map.getSlideMenu()->enableMenu();
    // Half a second lets the menu slide in before the picture is taken.
    app->advanceSeconds(0.5f);
    shoot("map-slide-menu");

    // Logged in, with the wheel five hours and more away and news waiting.
    user().loggedIn = true;
    AppConst::isGetDailyGift = AppConst::isGetWheelFortune = true;
    // Five hours, 59 minutes and 52 seconds are 21592 seconds from the server's present time,
    // which the label checked below must show as 05:59:52.
    ItemInfo::getInstance()->nextTime =
        AppConnection::getInstance()->getServerTime() + 5 * 3600 + 59 * 60 + 52;
    for (int id = 1; id <= 10; ++id) {
        ItemInfo prize;
        prize.id = id;
        prize.num = 10 * id;
        ItemInfo::addItem(prize);
    }
    News::list = {{1, "Double gold this weekend!", 1457136000},
                  {2,
                   "A long message from the server about the new galaxy, its bosses and the prizes waiting "
                   "for every pilot who clears it before the end of the month",
                   1457222400},
                  {3, "Maintenance tonight", 1457308800}};
    News::isNew = true;
    // The gift list is process-wide, so it is emptied before days 1 to 7 go in, worth 10 to 70.
    // All of this is set before the map is opened.
    Gift& gift = *Gift::getInstance();
    gift.gifts.clear();
    gift.numDays = 2;
    gift.received = false;
    for (int day = 1; day <= 7; ++day) {
        GiftInfo info;
        info.id = day;
        info.type = 0; // gold, drawn as coins and the day
        info.num = 10 * day;
        gift.addGift(info);
    }
    MapLayer& online = *open(MapScene::create())->mapLayer;
    dismissFailure(online);
    // The checks below dereference the label, so the test stops here if the map made none.
    ASSERT_NE(online.getSpinCountdown(), nullptr);
    // Hours and all, the countdown is read whole under the wheel button near the right edge.
    const e2d::Rect countdown = online.getSpinCountdown()->getBoundingBox();
    EXPECT_EQ(online.getSpinCountdown()->getString(), "05:59:52");
    EXPECT_LE(countdown.getMaxX(), VisibleRect::right().x - 4);
    EXPECT_GE(countdown.getMinX(), VisibleRect::left().x + 4);
    // y grows upward, so the label lies under the button when its top edge is below the button's
    // bottom edge.
    EXPECT_LT(countdown.getMaxY(), online.getWheelButton()->getBoundingBox().getMinY());
    shoot("map-logged-in-countdown");
    online.btnWheelClicked(nullptr, ENDED);
    app->advance(1);
    shoot("map-wheel");
    app->pressBack();
    online.btnDailygiftClicked(nullptr, ENDED);
    app->advance(1);
    shoot("map-daily-gift");
    app->pressBack();
    online.btnNewsClicked(nullptr, ENDED);
    app->advance(1);
    shoot("map-news");
    app->pressBack();
}

TEST_F(ScreenGallery, ShopAndInventory) {
    // 50 gold is less than the cheapest craft at 100 but enough for bullet 1 at 40.
    user().gold = 50;
    ShopLayer& shop = *open(ShopScene::create())->shopLayer;
    shoot("shop");
    shop.changeCoint(-1);
    shoot("shop-not-enough-money");
    app->pressBack();
    shop.showLoading();
    shoot("shop-loading");
    shop.hideLoading();

    user().ownedCrafts = {1, 2};
    user().ownedBullets = {1};
    user().craftId = 1;
    InventoryLayer& inventory = *open(InventoryScene::create())->inventoryLayer;
    shoot("inventory");
    inventory.showNotEnoughMoneyPopup();
    shoot("inventory-not-enough-money");
    app->pressBack();

    // Reloads the profile with the first-launch flag set, so the tutorial runs. The screens then
    // follow its steps; ownership is written straight into the profile instead of tapping through
    // the purchase.
    newPlayer();
    open(ShopScene::create());
    shoot("tutorial-shop-buy-craft");
    user().ownedCrafts = {1};
    user().ownedBullets = {1};
    open(InventoryScene::create());
    shoot("tutorial-inventory-equip");
    open(MapScene::create());
    shoot("tutorial-map-menu");
}

TEST_F(ScreenGallery, GameAndItsPopups) {
    user().ownedCrafts = {1};
    user().ownedBullets = {1};
    user().craftId = user().bulletId = 1;
    LevelInfo level;
    LevelData::readLevelInfo(level, 1, 1);
    GameLayer& game = *open(GameScene::create(level))->gameLayer;
    app->advanceSeconds(2.5f);
    shoot("game");
    game.enterSlowMode();
    app->advance(1);
    shoot("game-slow-mode");
    game.exitSlowMode();
    app->pressBack();
    app->advance(1);
    shoot("game-pause");
    for (bool win : {true, false}) {
        ResultInfo result;
        result.galaxyId = result.level = 1;
        result.isWin = win;
        result.stars = 2;
        result.gold = 120;
        result.time = 75;
        game.showResult(result, 0);
        app->advanceSeconds(0.7f);
        shoot(win ? "game-result-win" : "game-result-loss");
        // The back key does not close a result popup, so the loop closes it itself before the
        // second result is shown.
        game.closePopups();
        app->advance(1);
    }
    // GameManager is shared by the whole process; it is reset so the tutorial game does not start
    // from this one's state, and again at the end for later tests.
    GameManager::getInstance()->reset();

    newPlayer();
    user().ownedCrafts = {1};
    user().ownedBullets = {1};
    user().craftId = user().bulletId = 1;
    open(GameScene::create(level));
    shoot("tutorial-game-guide");
    GameManager::getInstance()->reset();
}

} // namespace
} // namespace screen_test
