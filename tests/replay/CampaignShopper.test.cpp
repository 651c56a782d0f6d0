// The campaign's shopping strategy, on a small catalogue of its own: the next
// item first, bought as soon as the gold reaches its price, else the cheaper
// upgrade of what is equipped, and nothing once neither is affordable.
#include "tools/CampaignShopper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "tools/HeadlessGame.h"

namespace kt_game_skyrift::tools {
namespace {

// Feeds CampaignShopper a starting purse and equipment and compares the steps it reports, the gold
// left and what ends up equipped. Each Shopping value is one case. The fixture swaps the global
// craft and bullet catalogues for two tiny ones so that the prices are known, and the test body
// overwrites the UserInfo fields that matter before calling spend. A last test checks the
// next-item lookup on the game's own catalogue instead.
struct Shopping {
    const char* name;
    int gold;
    int craftLevel;  // of craft 1, the one equipped
    int bulletLevel; // of bullet 1, the one equipped
    std::vector<std::string> steps;
    int goldLeft;
    int craftId; // equipped afterwards
    int bulletId;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const Shopping& c, std::ostream* os) {
    *os << c.name;
}

// upgPrice[0] is the price of going from level 1 to 2, so a list of two prices makes level 3 the
// top.
CraftInfo craft(int id, int price, std::vector<int> upgPrice) {
    CraftInfo info;
    info.id = id;
    info.price = price;
    info.upgPrice = std::move(upgPrice);
    return info;
}

BulletInfo bullet(int id, int price, std::vector<int> upgPrice) {
    BulletInfo info;
    info.id = id;
    info.price = price;
    info.upgPrice = std::move(upgPrice);
    return info;
}

class CampaignShopping : public ::testing::TestWithParam<Shopping> {
protected:
    void SetUp() override {
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{});
        ASSERT_TRUE(game_->ready());
        // The catalogues are static and shared with other tests, so they are saved once the game
        // is ready and put back in TearDown.
        crafts_ = CraftData::list;
        bullets_ = BulletData::list;
        // Bullet ids with a gap: "next" is the catalogue's next, not id + 1.
        CraftData::list = {{1, craft(1, 0, {50, 200})}, {2, craft(2, 300, {100})}};
        BulletData::list = {{1, bullet(1, 0, {40, 150})}, {3, bullet(3, 120, {})}};
    }
    void TearDown() override {
        CraftData::list = crafts_;
        BulletData::list = bullets_;
        game_.reset();
    }

    std::unique_ptr<HeadlessGame> game_;
    std::map<int, CraftInfo> crafts_;
    std::map<int, BulletInfo> bullets_;
};

TEST_P(CampaignShopping, SpendsByTheStrategy) {
    const Shopping& c = GetParam();
    UserInfo& user = *UserInfo::getInstance();
    // UserInfo is a singleton, so gold, equipment, ownership and levels are all set to leave
    // nothing over from the game's start.
    user.gold = c.gold;
    user.craftId = 1;
    user.bulletId = 1;
    user.ownedCrafts = {1};
    user.ownedBullets = {1};
    user.craftLevels = {{1, c.craftLevel}};
    user.bulletLevels = {{1, c.bulletLevel}};

    // Steps are compared in order, and spend changes user in place, which the checks after it rely
    // on.
    EXPECT_EQ(CampaignShopper::spend(user), c.steps);
    EXPECT_EQ(user.gold, c.goldLeft);
    EXPECT_EQ(user.craftId, c.craftId);
    EXPECT_EQ(user.bulletId, c.bulletId);
}

// With 95 gold, bullet 3 at 120 is out of reach, so the upgrade at 40 comes before the one at 50
// and 5 remain. With 420, craft 2 takes 300 and bullet 3 the other 120. At level 3 no upgrade is
// left, so 100 gold stays unspent.
INSTANTIATE_TEST_SUITE_P(
    Strategy, CampaignShopping,
    ::testing::Values(
        Shopping{"NothingAffordable", 30, 1, 1, {}, 30, 1, 1},
        Shopping{"CheaperUpgradeThenTheOther",
                 95,
                 1,
                 1,
                 {"upgrade bullet 1 to 2", "upgrade craft 1 to 2"},
                 5,
                 1,
                 1},
        Shopping{"NextBulletBeforeAnyUpgrade", 130, 1, 1, {"buy bullet 3"}, 10, 1, 3},
        Shopping{"NextCraftFirstThenNextBullet", 420, 1, 1, {"buy craft 2", "buy bullet 3"}, 0, 2, 3},
        Shopping{"TopLevelsSaveTheGold", 100, 3, 3, {}, 100, 1, 1},
        Shopping{"OnlyTheUpgradeBelowTheTop", 60, 3, 1, {"upgrade bullet 1 to 2"}, 20, 1, 1}),
    [](const ::testing::TestParamInfo<Shopping>& info) { return info.param.name; });

// A result of 0 means the catalogue has nothing after that id. The craft check needs at least two
// crafts in the catalogue.
TEST(CampaignShopperNext, FollowsTheCatalogueOrder) {
    HeadlessGame game(HeadlessGame::Options{});
    ASSERT_TRUE(game.ready());
    const int first = CraftData::list.begin()->first;
    const int last = CraftData::list.rbegin()->first;
    EXPECT_EQ(CampaignShopper::nextCraft(first), std::next(CraftData::list.begin())->first);
    EXPECT_EQ(CampaignShopper::nextCraft(last), 0);
    EXPECT_EQ(CampaignShopper::nextBullet(BulletData::list.rbegin()->first), 0);
}

} // namespace
} // namespace kt_game_skyrift::tools
