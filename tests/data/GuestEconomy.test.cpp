// The guest's purchases, equipment and upgrades: what each attempt changes in
// the profile, and that every change is in the store afterwards.
#include "data/GuestEconomy.h"

#include <fstream>

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using Result = GuestEconomy::Result;

// Runs GuestEconomy against a small price list built in SetUp. Each test sets gold, owned items
// and levels on the profile, makes an attempt, and compares the Result, the profile and the stored
// keys. The tables reset the profile for each row, but the store keeps its values from row to row,
// so a stored value proves something only where the row first overwrote it or expects a change.
class GuestEconomyTest : public DataFixture {
protected:
    void SetUp() override {
        // The base runs first because it empties the catalogues filled below.
        DataFixture::SetUp();
        // Craft 1 costs 100 with steps of 50 and 80 (top level 3); craft 2 costs 300.
        CraftData::list[1] = craft(1, 100, {50, 80});
        CraftData::list[2] = craft(2, 300, {});
        // Bullet 1 costs 40 and has a single step of 30, so its top level is 2.
        BulletData::list[1] = bullet(1, 40, {30});
        // The keys checked in the store carry this name, as in "Key_SR_Guest_Gold".
        user().name = UserInfo::GUEST_NAME;
    }
    static CraftInfo craft(int id, int price, std::vector<int> upgPrice) {
        CraftInfo c;
        c.id = id;
        c.price = price;
        c.upgPrice = std::move(upgPrice);
        return c;
    }
    static BulletInfo bullet(int id, int price, std::vector<int> upgPrice) {
        BulletInfo b;
        b.id = id;
        b.price = price;
        b.upgPrice = std::move(upgPrice);
        return b;
    }
    UserInfo& user() { return *UserInfo::getInstance(); }
    e2d::UserDefault& store() { return e2d::UserDefault::getInstance(); }
};

// One purchase attempt: the profile before, the id asked for, and the profile expected after. A
// refusal repeats the starting gold and list as the expected ones.
struct BuyCase {
    const char* name;
    int gold;
    std::vector<int> owned;
    int id;
    Result expected;
    int goldAfter;
    std::vector<int> ownedAfter;
};

// Covers both sides of the price limit: 100 gold buys craft 1 and leaves 0, while 99 is refused
// and stays 99.
TEST_F(GuestEconomyTest, BuyingACraft) {
    const BuyCase cases[] = {
        {"exactly the price", 100, {}, 1, Result::DONE, 0, {1}},
        {"more than the price", 450, {1}, 2, Result::DONE, 150, {1, 2}},
        {"one gold short", 99, {}, 1, Result::NOT_ENOUGH_GOLD, 99, {}},
        {"already owned", 500, {1}, 1, Result::ALREADY_OWNED, 500, {1}},
        {"not in the catalogue", 500, {}, 9, Result::UNKNOWN_ITEM, 500, {}},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetProfile();
        store().setIntegerForKey("Key_SR_Guest_Gold", -1); // a refusal writes nothing
        user().gold = c.gold;
        user().ownedCrafts = c.owned;
        EXPECT_EQ(GuestEconomy::buyCraft(user(), c.id), c.expected);
        EXPECT_EQ(user().gold, c.goldAfter);
        EXPECT_EQ(user().ownedCrafts, c.ownedAfter);
        // The -1 planted above survives a refusal; after a purchase the key holds the new gold,
        // for example 450 - 300 = 150.
        EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Gold", -1),
                  c.expected == Result::DONE ? c.goldAfter : -1);
    }
}

// Gold, owned list and level must all reach the store in one purchase, since a part left out would
// be lost or given away at the next load.
TEST_F(GuestEconomyTest, APurchaseIsSavedWholeAndStartsAtLevelOne) {
    user().gold = 100;
    ASSERT_EQ(GuestEconomy::buyCraft(user(), 1), Result::DONE);
    EXPECT_EQ(user().craftLevels.at(1), 1);
    // Stored lists end each id with a comma, the last one too.
    EXPECT_EQ(store().getStringForKey("Key_SR_Guest_Crafts", ""), "1,");
    EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Craft_1", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Gold", -1), 0);
    // The next purchase finds the gold gone.
    EXPECT_EQ(GuestEconomy::buyBullet(user(), 1), Result::NOT_ENOUGH_GOLD);
    EXPECT_TRUE(user().ownedBullets.empty());
}

TEST_F(GuestEconomyTest, ABoughtItemKeepsALevelItAlreadyHad) {
    // Levels survive a reinstall of the list (a server profile synced down, say).
    user().gold = 40;
    // Bullet 1 has a level but is not owned, so the purchase must not put it back to 1.
    user().bulletLevels[1] = 3;
    ASSERT_EQ(GuestEconomy::buyBullet(user(), 1), Result::DONE);
    EXPECT_EQ(user().bulletLevels.at(1), 3);
    EXPECT_EQ(store().getStringForKey("Key_SR_Guest_Bullets", ""), "1,");
}

// Each row drives a craft and a bullet alike, with the same ids and the same expected outcome.
struct EquipCase {
    const char* name;
    std::vector<int> owned;
    int equipped;
    int id;
    Result expected;
    int equippedAfter;
};

// Equipping asks for ownership, not for a catalogue entry: bullet 2 is equipped in the second row
// although only bullet 1 is in the catalogue.
TEST_F(GuestEconomyTest, EquippingCraftsAndBullets) {
    const EquipCase cases[] = {
        {"owned, nothing equipped", {1}, 0, 1, Result::DONE, 1},
        {"owned, another equipped", {1, 2}, 1, 2, Result::DONE, 2},
        {"already equipped", {1}, 1, 1, Result::ALREADY_EQUIPPED, 1},
        {"not owned", {2}, 2, 1, Result::NOT_OWNED, 2},
    };
    for (const EquipCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetProfile();
        user().ownedCrafts = c.owned;
        user().craftId = c.equipped;
        user().ownedBullets = c.owned;
        user().bulletId = c.equipped;
        EXPECT_EQ(GuestEconomy::equipCraft(user(), c.id), c.expected);
        EXPECT_EQ(GuestEconomy::equipBullet(user(), c.id), c.expected);
        EXPECT_EQ(user().craftId, c.equippedAfter);
        EXPECT_EQ(user().bulletId, c.equippedAfter);
        // Refusals are not compared with the store, which may still hold the id an earlier row
        // saved.
        if (c.expected == Result::DONE) {
            EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Current_Craft_Id", 0), c.equippedAfter);
            EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Current_Bullet_Id", 0), c.equippedAfter);
        }
    }
}

// One attempt on craft 1; a refusal leaves both gold and level as they were.
struct UpgradeCase {
    const char* name;
    int gold;
    int level;
    bool owned;
    Result expected;
    int goldAfter;
    int levelAfter;
};

// The step from level 1 costs 50 and the one from level 2 costs 80, so 100 gold at level 2 becomes
// 20 at level 3. Level 3 has no further price, and no amount of gold helps.
TEST_F(GuestEconomyTest, UpgradingACraft) {
    const UpgradeCase cases[] = {
        {"level 1 with exactly the price", 50, 1, true, Result::DONE, 0, 2},
        {"level 2 step", 100, 2, true, Result::DONE, 20, 3},
        {"one gold short", 49, 1, true, Result::NOT_ENOUGH_GOLD, 49, 1},
        {"top level", 1000, 3, true, Result::AT_TOP_LEVEL, 1000, 3},
        {"not owned", 1000, 1, false, Result::NOT_OWNED, 1000, 1},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetProfile();
        user().gold = c.gold;
        // Set for the craft that is not owned as well, so the row shows that ownership decides and
        // not a missing level.
        user().craftLevels[1] = c.level;
        if (c.owned) user().ownedCrafts = {1};
        EXPECT_EQ(GuestEconomy::upgradeCraft(user(), 1), c.expected);
        EXPECT_EQ(user().gold, c.goldAfter);
        EXPECT_EQ(user().craftLevels.at(1), c.levelAfter);
        if (c.expected == Result::DONE) {
            EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Craft_1", 0), c.levelAfter);
            EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Gold", -1), c.goldAfter);
        }
    }
}

// No level is set beforehand, so the bullet counts as level 1. The first upgrade takes 30 of the
// 100 gold and reaches level 2; the second is refused and leaves 70.
TEST_F(GuestEconomyTest, UpgradingABulletStopsAtItsTopLevel) {
    user().gold = 100;
    user().ownedBullets = {1};
    EXPECT_EQ(GuestEconomy::upgradeBullet(user(), 1), Result::DONE);
    EXPECT_EQ(GuestEconomy::upgradeBullet(user(), 1), Result::AT_TOP_LEVEL);
    EXPECT_EQ(user().bulletLevels.at(1), 2);
    EXPECT_EQ(user().gold, 70);
}

// The price to leave level n is element n - 1, so two prices serve levels 1 and 2. Level 0,
// negative levels and the top level have no price, and must not index the list.
TEST_F(GuestEconomyTest, UpgradePriceOfEachLevel) {
    const std::vector<int> prices = {50, 80};
    const std::pair<int, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, 50}, {2, 80}, {3, std::nullopt}, {-4, std::nullopt}};
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GuestEconomy::upgradePrice(prices, level), expected);
    }
    EXPECT_EQ(GuestEconomy::upgradePrice({}, 1), std::nullopt);
}

int saveFailuresTold = 0;

// A data folder that cannot be written (full, read-only, gone): every change
// is undone in memory and in the store's values, reported as not saved, and
// the player is told once for the streak of failed saves.
TEST_F(GuestEconomyTest, AChangeThatCannotBeSavedIsUndoneAndReported) {
    saveFailuresTold = 0;
    UserInfo::setSaveFailureListener([] { ++saveFailuresTold; });
    ASSERT_TRUE(user().flushData()) << "saving works to begin with";
    // A store whose folder is a file: no flush can write it.
    { std::ofstream(dir() + "/not-a-folder") << "x"; }
    store().setFilePath(dir() + "/not-a-folder/" + e2d::UserDefault::FILE_NAME);
    resetProfile();
    user().gold = 500;
    user().ownedCrafts = {2};
    user().craftId = 2;
    struct Case {
        const char* name;
        Result (*operation)(UserInfo&);
    };
    const Case cases[] = {
        {"buy", [](UserInfo& u) { return GuestEconomy::buyCraft(u, 1); }},
        {"buy a bullet", [](UserInfo& u) { return GuestEconomy::buyBullet(u, 1); }},
        {"upgrade", [](UserInfo& u) { return GuestEconomy::upgradeCraft(u, 2); }},
    };
    CraftData::list[2] = craft(2, 300, {25});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(user()), Result::SAVE_FAILED);
        EXPECT_EQ(user().gold, 500);
        EXPECT_EQ(user().ownedCrafts, (std::vector<int>{2}));
        EXPECT_TRUE(user().ownedBullets.empty());
        EXPECT_EQ(user().levelOfCraft(2), 1);
        EXPECT_EQ(store().getIntegerForKey("Key_SR_Guest_Gold", -1), 500) << "the store's values are put back too";
        EXPECT_FALSE(user().lastFlushSucceeded());
    }
    user().ownedCrafts = {1, 2};
    EXPECT_EQ(GuestEconomy::equipCraft(user(), 1), Result::SAVE_FAILED);
    EXPECT_EQ(user().craftId, 2);
    EXPECT_EQ(saveFailuresTold, 1) << "told once for the streak, not at every failed save";

    // The folder comes back: saving works again and a new streak would be told again.
    store().setFilePath(storePath());
    EXPECT_EQ(GuestEconomy::equipCraft(user(), 1), Result::DONE);
    EXPECT_TRUE(user().lastFlushSucceeded());
    UserInfo::setSaveFailureListener(nullptr);
}

} // namespace
} // namespace kt_game_skyrift::testing
