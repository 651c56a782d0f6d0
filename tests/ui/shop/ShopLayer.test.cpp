// The shop, headless, through its own touch handlers: its pages and arrows,
// names, selection, the guest's purchases with their gold check, the back key,
// and the tutorial's buy steps.
#include "ui/shop/ShopLayer.h"

#include "../ScreenTestbed.h"
#include "engine/scene/Sprite.h"
#include "ui/kit/PagedGrid.h"
#include "ui/shop/CustomShopCell.h"
#include "ui/shop/ShopScene.h"
#include "ui/tutorial/TutorialLayer.h"

namespace screen_test {
namespace {

// open() has to come before shop() and the other helpers, which all go through scene. The tests
// set crafts, bullets, gold and owned items before they call it, because the cells and their
// buttons are built from that data.
class ShopLayerTest : public ScreenTestbed {
protected:
    ShopLayer& open() {
        scene = show(ShopScene::create());
        return *scene->shopLayer;
    }
    ShopLayer& shop() const { return *scene->shopLayer; }
    std::string pageLabel() const { return shop().pageLabel->getString(); }
    // The pair is in the order previous, next.
    std::pair<bool, bool> arrows() const {
        return {shop().previousArrow->isVisible(), shop().nextArrow->isVisible()};
    }
    // The page slides, so half a second passes before the label and arrows are read.
    void turnPage(e2d::ui::Button* arrow) {
        tapNode(*arrow);
        app->advanceSeconds(0.5f);
    }

    ShopScene* scene = nullptr;
};

TEST_F(ShopLayerTest, SevenCraftsMakeThreePagesWhoseArrowsHideAtTheEnds) {
    crafts(7);
    open();
    const PagedGrid& pages = *shop().shipPages;
    // Three pages for seven crafts means three to a page, with one left on the last.
    ASSERT_EQ(pages.getPageCount(), 3);
    EXPECT_EQ(shop().getShipCells().size(), 7u);
    struct Step {
        const char* label;
        bool previous;
        bool next;
    };
    const Step steps[] = {{"1/3", false, true}, {"2/3", true, true}, {"3/3", true, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(pageLabel(), step.label);
        EXPECT_EQ(arrows(), std::make_pair(step.previous, step.next));
        // The last step has no next arrow to tap, so the loop ends on page 3 and the tap after it
        // leads back to page 2.
        if (step.next) turnPage(shop().nextArrow);
    }
    turnPage(shop().previousArrow);
    EXPECT_EQ(pageLabel(), "2/3");
}

TEST_F(ShopLayerTest, OneBulletTypeIsOnePageWithoutArrows) {
    crafts(7);
    bullets(1);
    open();
    // Both grids exist all the time. The tab only swaps which one is visible and which one the
    // label and arrows describe.
    tapNode(*shop().bulletTab);
    EXPECT_FALSE(shop().isShowingShips());
    EXPECT_TRUE(shop().bulletPages->isVisible());
    EXPECT_FALSE(shop().shipPages->isVisible());
    EXPECT_EQ(pageLabel(), "1/1");
    EXPECT_EQ(arrows(), std::make_pair(false, false));
    // Back on the ships, the label and arrows follow the ship pages again.
    tapNode(*shop().shipTab);
    EXPECT_EQ(pageLabel(), "1/3");
    EXPECT_EQ(arrows(), std::make_pair(false, true));
}

TEST_F(ShopLayerTest, CellsShowTheLevelOneStatistics) {
    crafts(1);
    bullets(1);
    open();
    const CustomShopCell& craft = *shop().getShipCells().at(0);
    const CustomShopCell& bullet = *shop().getBulletCells().at(0);
    // Each list alternates caption and value, so row r compares entries 2r and 2r + 1: row 1 of
    // the craft is "Armor: " and "10".
    const std::pair<const CustomShopCell*, std::vector<std::string>> cases[] = {
        {&craft, {"HP: ", "101", "Armor: ", "10", "Slot: ", "1", "Price: ", "100"}},
        {&bullet, {"Damage: ", "5", "Speed: ", "3.5", "Reload: ", "0.2", "Price: ", "40"}},
    };
    for (const auto& [cell, rows] : cases) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(cell->captionLabels[row]->getString(), rows[2 * row]);
            EXPECT_EQ(cell->valueLabels[row]->getString(), rows[2 * row + 1]);
            // The value sits right after its caption.
            EXPECT_FLOAT_EQ(cell->valueLabels[row]->getPositionX(),
                            180 + cell->captionLabels[row]->getContentSize().width);
        }
    }
    // The buy button's place depends on the kind of cell: seven further left for a bullet than for
    // a craft.
    EXPECT_FLOAT_EQ(craft.buyButton->getPositionX(), 180);
    EXPECT_FLOAT_EQ(bullet.buyButton->getPositionX(), 173);
}

TEST_F(ShopLayerTest, LongNamesAreCutAtFifteenBytes) {
    // Up to 14 bytes a name stays whole. From 15 on, its first 12 bytes are kept and three dots
    // added, so "Fifteen bytes!!" becomes "Fifteen byte..." and what is shown stays within 15.
    const std::pair<std::string, std::string> cases[] = {
        {"Fourteen bytes", "Fourteen bytes"},
        {"Fifteen bytes!!", "Fifteen byte..."},
        {"", ""},
        {"A much longer craft name", "A much longe..."},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(CustomShopCell::displayName(name), shown) << name;
    }
    crafts(1);
    // Changed before open(), because the cell takes its name when it is built.
    CraftData::list[1].name = "Fifteen bytes!!";
    open();
    EXPECT_EQ(shop().getShipCells().at(0)->nameLabel->getString(), "Fifteen byte...");
}

TEST_F(ShopLayerTest, AGuestBuysWithExactlyThePriceAndIsRefusedTheNextOne) {
    crafts(2);
    // Exactly the price of the first craft. The check must let equal gold through and leave 0,
    // which is then too little for the second craft.
    user().gold = 100;
    open();
    CustomShopCell& first = *shop().getShipCells().at(0);
    tapNode(*first.buyButton);
    EXPECT_EQ(user().gold, 0);
    EXPECT_EQ(user().ownedCrafts, std::vector<int>{1});
    // A bought craft starts at level 1, not 0.
    EXPECT_EQ(user().levelOfCraft(1), 1);
    EXPECT_FALSE(first.buyButton->isEnabled());
    EXPECT_EQ(shop().goldLabel->getString(), "0");
    EXPECT_FALSE(showsMessage(shop(), AppConst::MESS_NOT_ENOUGH_MONEY));

    tapNode(*shop().getShipCells().at(1)->buyButton);
    EXPECT_TRUE(showsMessage(shop(), AppConst::MESS_NOT_ENOUGH_MONEY));
    EXPECT_EQ(user().ownedCrafts, std::vector<int>{1});
    // A restart finds the purchase.
    UserInfo::getInstance()->getDataFromCache();
    EXPECT_EQ(user().ownedCrafts, std::vector<int>{1});
    EXPECT_EQ(user().gold, 0);
}

TEST_F(ShopLayerTest, AnOwnedItemCannotBeBoughtAgain) {
    crafts(1);
    // Five times the price, so that only the ownership can stop this purchase.
    user().gold = 500;
    user().ownedCrafts = {1};
    open();
    CustomShopCell& cell = *shop().getShipCells().at(0);
    EXPECT_FALSE(cell.buyButton->isEnabled());
    tapNode(*cell.buyButton);
    EXPECT_EQ(user().gold, 500);
    EXPECT_EQ(user().ownedCrafts, std::vector<int>{1});
}

TEST_F(ShopLayerTest, TappingCirclesMovesTheTurningCircle) {
    crafts(2);
    open();
    CustomShopCell& a = *shop().getShipCells().at(0);
    CustomShopCell& b = *shop().getShipCells().at(1);
    tapNode(*a.circleButton);
    EXPECT_EQ(shop().selectedCell, &a);
    // A turning circle has one running action and a still one has none, so these counts show that
    // the old circle stopped when the new one began.
    EXPECT_EQ(a.circleButton->getNumberOfRunningActions(), 1u);
    tapNode(*b.circleButton);
    EXPECT_EQ(shop().selectedCell, &b);
    EXPECT_EQ(a.circleButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b.circleButton->getNumberOfRunningActions(), 1u);
    app->advanceSeconds(0.5f);
    const float turned = b.circleButton->getRotation();
    EXPECT_GT(turned, 0);
    // The turning one tapped again goes on turning.
    tapNode(*b.circleButton);
    EXPECT_EQ(b.circleButton->getNumberOfRunningActions(), 1u);
    // The rotation goes on from where it was. A turn started anew would fall back below this
    // value.
    EXPECT_GE(b.circleButton->getRotation(), turned);
}

TEST_F(ShopLayerTest, BackClosesTheOpenBoxFirstThenLeavesForTheMap) {
    crafts(1);
    user().gold = 0;
    open();
    tapNode(*shop().getShipCells().at(0)->buyButton);
    ASSERT_TRUE(showsMessage(shop(), AppConst::MESS_NOT_ENOUGH_MONEY));
    // The first press is used up by the box. The map must not be asked for until a second press
    // finds no box open.
    app->pressBack();
    app->advance(1);
    EXPECT_FALSE(showsMessage(shop(), AppConst::MESS_NOT_ENOUGH_MONEY));
    EXPECT_EQ(app->runningScene(), scene);
    EXPECT_FALSE(logged("SceneManager::showMapScene"));
    app->pressBack();
    EXPECT_TRUE(logged("SceneManager::showMapScene"));
}

TEST_F(ShopLayerTest, TheTutorialAcceptsOnlyItsOwnTaps) {
    crafts(3);
    // Two bullet types are needed so that there is a wrong one to tap at step 5.
    bullets(2);
    newPlayer();
    user().gold = 140; // the first craft and the first bullet type, exactly
    open();
    ASSERT_NE(shop().tutorialLayer, nullptr);
    // A new player who owns no craft enters the shop at step 3, "Buy a ship".
    EXPECT_EQ(AppConst::tutorStep, 3);
    // Refused at step 3: another craft, the bullet tab, the arrows, back.
    tapNode(*shop().getShipCells().at(1)->buyButton);
    tapNode(*shop().bulletTab);
    tapNode(*shop().backButton);
    app->pressBack();
    EXPECT_TRUE(user().ownedCrafts.empty());
    EXPECT_TRUE(shop().isShowingShips());
    EXPECT_EQ(AppConst::tutorStep, 3);
    EXPECT_FALSE(logged("SceneManager::showMapScene"));

    tapNode(*shop().getShipCells().at(0)->buyButton);
    EXPECT_EQ(user().ownedCrafts, std::vector<int>{1});
    EXPECT_EQ(AppConst::tutorStep, 4);
    EXPECT_EQ(shop().tutorialLayer->getText()->getString(), "Click \"Bullet\" Tab");

    // The same tap that was refused at step 3 now counts, because step 4 asks for it.
    tapNode(*shop().bulletTab);
    EXPECT_EQ(AppConst::tutorStep, 5);
    // The second bullet type is refused and the step stays at 5, so the 40 gold left are still
    // there for the first one.
    tapNode(*shop().getBulletCells().at(1)->buyButton);
    EXPECT_TRUE(user().ownedBullets.empty());
    tapNode(*shop().getBulletCells().at(0)->buyButton);
    EXPECT_EQ(user().ownedBullets, std::vector<int>{1});
    EXPECT_EQ(AppConst::tutorStep, 6);
    // Step 6 asks for the back button and belongs to this screen. Step 7, "Click "Inventory"", is
    // stored as the one to go on with after leaving.
    EXPECT_EQ(AppConst::tutorNextStep, 7);
    tapNode(*shop().backButton);
    EXPECT_TRUE(logged("SceneManager::showMapScene"));
}

TEST_F(ShopLayerTest, TheTutorialHoleSitsOverTheRealControl) {
    crafts(3);
    bullets(1);
    newPlayer();
    open();
    const TutorialLayer& tutorial = *shop().tutorialLayer;
    EXPECT_TRUE(app->saveFrame(picturePath("shop_tutorial_step3")));
    const auto centre = [](const e2d::Node& n) { return e2d::test::HeadlessApp::centerOf(n); };
    // The hole is placed from the control's real position, so the two must be equal without a
    // tolerance. A moved button takes its hole along.
    EXPECT_EQ(tutorial.getHighlight()->getPosition(), centre(*shop().getShipCells().at(0)->buyButton));
    tapNode(*shop().getShipCells().at(0)->buyButton);
    // Buying the craft moves the tutorial to step 4, and the hole is placed again over that step's
    // control.
    EXPECT_EQ(tutorial.getHighlight()->getPosition(), centre(*shop().bulletTab));
}

TEST_F(ShopLayerTest, AShopOpenedWithTheFirstCraftOwnedGoesOnWithTheBullets) {
    crafts(2);
    bullets(1);
    newPlayer();
    // The purchase of step 3 is already made, so waiting for it would hold the player up. The shop
    // starts at step 4 instead.
    user().ownedCrafts = {1};
    open();
    EXPECT_EQ(AppConst::tutorStep, 4);
}

// Calls neither crafts() nor bullets(), so it relies on the testbed's own data having at least two
// crafts, the second of which is selected here.
TEST_F(ShopLayerTest, PicturesOfTheShop) {
    user().gold = 260;
    user().ownedCrafts = {1};
    open();
    tapNode(*shop().getShipCells().at(1)->circleButton);
    // Lets the selected circle turn a little, so that the picture catches it in motion.
    app->advanceSeconds(0.3f);
    EXPECT_TRUE(app->saveFrame(picturePath("shop_ships")));
    tapNode(*shop().bulletTab);
    EXPECT_TRUE(app->saveFrame(picturePath("shop_bullets")));
}

} // namespace
} // namespace screen_test
