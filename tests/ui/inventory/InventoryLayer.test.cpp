// The inventory, headless, through its own touch handlers: pages and
// selection of the owned items, the upgrade panel's rows, prices and "max",
// the guest's upgrade and equipment, the back key, and the equip steps of the
// tutorial.
#include "ui/inventory/InventoryLayer.h"

#include "../ScreenTestbed.h"
#include "engine/scene/Sprite.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/inventory/InventoryShipCell.h"
#include "ui/inventory/UpgradeItemLayer.h"
#include "ui/kit/PagedGrid.h"
#include "ui/tutorial/TutorialLayer.h"

namespace screen_test {
namespace {

// Each test sets up user() first and only then calls open(), because the screen is built from the
// user's data as it stands at that moment. The tests read widgets and private state such as
// selectedCell directly, and act mostly by tapping the centre of real nodes, so the touch handlers
// run as they do in play.
class InventoryLayerTest : public ScreenTestbed {
protected:
    void SetUp() override {
        ScreenTestbed::SetUp();
        crafts(7);
        bullets(2);
    }
    // Must run before inventory(), panel(), rows() or cell(), which all go through scene, null
    // until then. Tests that loop over cases call it once a case. A reference taken from an
    // earlier screen must not be used after the next call.
    InventoryLayer& open() {
        scene = show(InventoryScene::create());
        return inventory();
    }
    InventoryLayer& inventory() const { return *scene->inventoryLayer; }
    UpgradeItemLayer& panel() const { return *inventory().upgradePanel; }
    // Joins each caption to its value with nothing in between, so an expected text such as "HP:
    // 102" also checks the space after the colon. The order is that of the panel's three rows,
    // from 0 to 2.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (int row = 0; row < 3; ++row) {
            texts.push_back(panel().captions[row]->getString() + panel().values[row]->getString());
        }
        return texts;
    }
    // The index counts owned crafts from 0 and is not a craft id: with crafts {1, 3} owned,
    // cell(1) is craft 3. An index past the end throws from at().
    InventoryShipCell& cell(size_t index) const { return *inventory().getCells().at(index); }

    InventoryScene* scene = nullptr;
};

struct SelectionCase {
    const char* name;
    int equipped;
    int selectedCraft;
    int turningCells; // cells whose circle turns: only the selected one
};

TEST_F(InventoryLayerTest, OwnedCraftsFillPagesAndTheEquippedOneIsSelected) {
    // Five owned crafts make two pages, {1, 3, 5, 6} and {7}, so the first cell of the last page
    // is craft 7. Craft 2 is missing from the owned list, so equipping it must lead to the same
    // choice as equipping nothing.
    const SelectionCase cases[] = {
        {"craft 3 equipped", 3, 3, 1},
        {"none equipped: the first cell of the last page", 0, 7, 1},
        {"an equipped craft not owned counts as none", 2, 7, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        user().ownedCrafts = {1, 3, 5, 6, 7};
        user().craftId = c.equipped;
        open();
        EXPECT_EQ(inventory().pages->getPageCount(), 2);
        // Holds in all three cases: even when craft 7 on the second page is selected, the screen
        // opens on the first page.
        EXPECT_EQ(inventory().pageLabel->getString(), "1/2");
        ASSERT_NE(inventory().selectedCell, nullptr);
        EXPECT_EQ(inventory().selectedCell->getCraftId(), c.selectedCraft);
        EXPECT_EQ(panel().craftId, c.selectedCraft);
        // Adds up the circles with a running action over the cells of both pages, so a second
        // turning circle would show even on the page out of sight.
        int turning = 0;
        for (InventoryShipCell* each : inventory().getCells()) {
            turning += each->circleButton->getNumberOfRunningActions() > 0 ? 1 : 0;
        }
        EXPECT_EQ(turning, c.turningCells);
    }
}

TEST_F(InventoryLayerTest, ArrowsTurnThePagesAndHideAtTheEnds) {
    user().ownedCrafts = {1, 3, 5, 6, 7};
    open();
    EXPECT_FALSE(inventory().previousArrow->isVisible());
    EXPECT_TRUE(inventory().nextArrow->isVisible());
    tapNode(*inventory().nextArrow);
    // Half a second leaves time for the page turn before the label and the arrows are read.
    app->advanceSeconds(0.5f);
    EXPECT_EQ(inventory().pageLabel->getString(), "2/2");
    EXPECT_TRUE(inventory().previousArrow->isVisible());
    EXPECT_FALSE(inventory().nextArrow->isVisible());
}

TEST_F(InventoryLayerTest, NoOwnedBulletShowsNoItemAndNoPanel) {
    user().ownedCrafts = {1};
    open();
    // Nothing gives the user a bullet type here; the test relies on the fixture's user starting
    // without any.
    tapNode(*inventory().bulletTab);
    EXPECT_FALSE(inventory().isShowingShips());
    EXPECT_TRUE(inventory().noItemLabel->isVisible());
    EXPECT_FALSE(panel().isVisible());
    // With no items the label is blank, not "1/1" or "0/0".
    EXPECT_EQ(inventory().pageLabel->getString(), "");
    EXPECT_FALSE(inventory().nextArrow->isVisible());
}

TEST_F(InventoryLayerTest, TappingACellShowsItAndTappingItAgainChangesNothing) {
    user().ownedCrafts = {1, 3};
    user().craftId = 1;
    open();
    tapNode(*cell(1).pictureButton);
    EXPECT_EQ(inventory().selectedCell, &cell(1));
    EXPECT_EQ(panel().craftId, 3);
    // Craft 1 was equipped and so selected on opening; its circle has to stop when the selection
    // moves to the other cell.
    EXPECT_EQ(cell(0).circleButton->getNumberOfRunningActions(), 0u);
    // The first tap landed on the picture and this one lands on the circle, so both buttons of a
    // cell are tried. The count must stay at one: a repeated tap may not stack a second turning
    // action on the same circle.
    tapNode(*cell(1).circleButton);
    EXPECT_EQ(inventory().selectedCell, &cell(1));
    EXPECT_EQ(cell(1).circleButton->getNumberOfRunningActions(), 1u);
}

struct PanelCase {
    const char* name;
    int level;
    std::vector<std::string> rows;
    const char* level_text;
    const char* price;
    bool upgradable;
};

// Level n reads entry n - 1 of each list: level 2 takes armor 40, slot 2 and step 80. Level 3 lies
// past the two entries, so armor and slot fall to 0, and with no third step the price reads "max"
// and the button is disabled. HP is the same at each level.
TEST_F(InventoryLayerTest, ThePanelShowsTheStatisticsAndPriceOfTheLevel) {
    // Craft 2: HP 102, armor {20, 40}, slots {1, 2}, steps 50 and 80.
    const PanelCase cases[] = {
        {"level 1", 1, {"HP: 102", "Amor: 20", "Slot: 1"}, "( Level 1 )", "50", true},
        {"level 2", 2, {"HP: 102", "Amor: 40", "Slot: 2"}, "( Level 2 )", "80", true},
        {"top level, missing statistics", 3, {"HP: 102", "Amor: 0", "Slot: 0"}, "( Level 3 )", "max", false},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        user().ownedCrafts = {2};
        user().craftLevels[2] = c.level;
        open();
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(panel().levelLabel->getString(), c.level_text);
        EXPECT_EQ(panel().priceLabel->getString(), c.price);
        EXPECT_EQ(panel().upgradeButton->isEnabled(), c.upgradable);
    }
}

// Speed and reload keep one digit after the point, while the damage reads 5 with no ".0" behind
// it.
TEST_F(InventoryLayerTest, BulletRowsShowOneDecimal) {
    user().ownedBullets = {1};
    open();
    tapNode(*inventory().bulletTab);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Speed: 3.5", "Damage: 5", "Reload: 0.2"}));
}

TEST_F(InventoryLayerTest, AGuestUpgradesWithExactlyThePriceAndIsRefusedWithOneGoldLess) {
    // The first step costs 50. With 50 gold the level goes to 2 and nothing is left; with 49 both
    // level and gold stay as they were and the message appears.
    const std::pair<int, bool> cases[] = {{50, true}, {49, false}};
    for (const auto& [gold, upgraded] : cases) {
        SCOPED_TRACE(gold);
        user().ownedCrafts = {1};
        // Both cases share one user, and the first leaves it at level 2 with no gold, so level and
        // gold are set again before each opening.
        user().craftLevels[1] = 1;
        user().gold = gold;
        open();
        tapNode(*panel().upgradeButton);
        EXPECT_EQ(user().levelOfCraft(1), upgraded ? 2 : 1);
        EXPECT_EQ(user().gold, upgraded ? 0 : gold);
        EXPECT_EQ(panel().levelLabel->getString(), upgraded ? "( Level 2 )" : "( Level 1 )");
        EXPECT_EQ(inventory().moneyLabel->getString(), std::to_string(user().gold));
        EXPECT_EQ(showsMessage(inventory(), AppConst::MESS_NOT_ENOUGH_MONEY), !upgraded);
        if (upgraded) {
            // The grid's picture follows the new level.
            EXPECT_EQ(AppConst::craftImageByLevel(1), AppConst::getCraftIconTextureName(1, 2));
        }
    }
}

TEST_F(InventoryLayerTest, EquippingDisablesTheEquipButtonAndIsSaved) {
    user().ownedCrafts = {1, 3};
    user().craftId = 1;
    open();
    EXPECT_FALSE(panel().equipButton->isEnabled());
    tapNode(*cell(1).pictureButton);
    ASSERT_TRUE(panel().equipButton->isEnabled());
    tapNode(*panel().equipButton);
    EXPECT_EQ(user().craftId, 3);
    EXPECT_FALSE(panel().equipButton->isEnabled());
    // Loads the user again from the cache, so the next check passes only if equipping wrote the
    // craft there and did not just change it in memory.
    UserInfo::getInstance()->getDataFromCache();
    EXPECT_EQ(user().craftId, 3);
}

TEST_F(InventoryLayerTest, BackClosesTheOpenBoxFirstThenLeavesForTheMap) {
    user().ownedCrafts = {1};
    user().gold = 0;
    open();
    tapNode(*panel().upgradeButton);
    ASSERT_TRUE(showsMessage(inventory(), AppConst::MESS_NOT_ENOUGH_MONEY));
    app->pressBack();
    // One frame passes before looking for the box again. The first press may only close it; the
    // map must not open until the second.
    app->advance(1);
    EXPECT_FALSE(showsMessage(inventory(), AppConst::MESS_NOT_ENOUGH_MONEY));
    EXPECT_FALSE(logged("SceneManager::showMapScene"));
    app->pressBack();
    EXPECT_TRUE(logged("SceneManager::showMapScene"));
}

TEST_F(InventoryLayerTest, TheTutorialLeadsThroughBothEquipsAndRefusesTheRest) {
    newPlayer();
    user().ownedCrafts = {1};
    user().ownedBullets = {1};
    // Plenty of gold, so the refused upgrade below can only come from the tutorial and not from
    // the price.
    user().gold = 1000;
    open();
    ASSERT_NE(inventory().tutorialLayer, nullptr);
    EXPECT_EQ(AppConst::tutorStep, 8);
    // Refused: upgrading, the bullet tab before its step, back.
    tapNode(*panel().upgradeButton);
    tapNode(*inventory().bulletTab);
    tapNode(*inventory().backButton);
    app->pressBack();
    EXPECT_EQ(user().levelOfCraft(1), 1);
    EXPECT_TRUE(inventory().isShowingShips());
    EXPECT_FALSE(logged("SceneManager::showMapScene"));

    // The accepted taps move the tutorial on one step each: equipping the craft 8 to 9, the bullet
    // tab 9 to 10, equipping the bullet 10 to 11. Only then does the back button, refused earlier,
    // lead to the map.
    tapNode(*panel().equipButton);
    EXPECT_EQ(user().craftId, 1);
    EXPECT_EQ(AppConst::tutorStep, 9);
    tapNode(*inventory().bulletTab);
    EXPECT_EQ(AppConst::tutorStep, 10);
    EXPECT_EQ(inventory().tutorialLayer->getHighlight()->getPosition(),
              e2d::test::HeadlessApp::centerOf(*panel().equipButton));
    tapNode(*panel().equipButton);
    EXPECT_EQ(user().bulletId, 1);
    EXPECT_EQ(AppConst::tutorStep, 11);
    // Step 12 is the one at which the map's tap rule accepts the first tap on a level.
    EXPECT_EQ(AppConst::tutorNextStep, 12);
    tapNode(*inventory().backButton);
    EXPECT_TRUE(logged("SceneManager::showMapScene"));
}

TEST_F(InventoryLayerTest, PicturesOfTheInventory) {
    // Drops the small lists filled in by SetUp, so the pictures show the crafts and bullets that
    // loadData() brings.
    CraftData::list.clear();
    BulletData::list.clear();
    CraftData::loadData();
    BulletData::loadData();
    user().ownedCrafts = {1, 2, 3};
    user().craftId = 2;
    user().gold = 420;
    open();
    app->advanceSeconds(0.3f);
    // Checks only that the frame was saved; the picture itself is not compared with anything here.
    EXPECT_TRUE(app->saveFrame(picturePath("inventory_ships")));
    tapNode(*inventory().bulletTab);
    EXPECT_TRUE(app->saveFrame(picturePath("inventory_no_bullets")));
}

} // namespace
} // namespace screen_test
