// Shop, buy, equip and upgrade replies through the connection.
#include "online/StoreReplies.h"

#include <gtest/gtest.h>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "online/OnlineFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Sends store calls through an AppConnection, feeds each a canned JSON reply and checks what that
// leaves in UserInfo and in the craft and bullet catalogues. The senders ask for craft 4 every
// time, while the replies name other types and ids, so the tests show that the reply and not the
// request decides what changes. Each exchange yields the event that was heard, whose code and
// failed flag tell how the reply was judged.
class StoreRepliesTest : public OnlineFixture {
protected:
    // Wraps the item in a reply whose outer error is 0. Both item and result are spliced in as raw
    // JSON, so a caller can pass false, null or a quoted "true" as the result; the default gives
    // {"error":0,"data":{"result":true,"item":...}}.
    const HeardEvent* reply(const char* method, void (*send)(AppConnection&), const std::string& item,
                            const char* result = "true") {
        return exchange(method,
                        std::string(R"({"error":0,"data":{"result":)") + result + R"(,"item":)" + item + "}}",
                        send);
    }
    // The senders are static because reply takes a plain function pointer, which cannot carry a
    // fixture object.
    static void buy(AppConnection& c) { c.buyItem(ITEM_TYPE_CRAFT, 4); }
    static void equip(AppConnection& c) { c.equipItem(ITEM_TYPE_CRAFT, 4); }
    static void upgrade(AppConnection& c) { c.upgradeItem(ITEM_TYPE_CRAFT, 4); }
};

TEST_F(StoreRepliesTest, BuyingAddsTheItemAtLevelOneAndCopiesTheGold) {
    UserInfo& user = *UserInfo::getInstance();
    // The balance starts at 999 so that 150 afterwards can only be the reply's own figure, copied
    // over and not worked out from a price.
    user.gold = 999;
    ASSERT_NE(reply("rift_buyitem", buy, R"({"itemType":1,"itemId":4,"gold":150})"), nullptr);
    EXPECT_EQ(user.ownedCrafts, (std::vector<int>{4}));
    EXPECT_EQ(user.craftLevels.at(4), 1);
    EXPECT_EQ(user.gold, 150);
    EXPECT_NE(readFile(storePath()).find("Key_SR_facebook_sess-7f3a91_Crafts"), std::string::npos)
        << "flushed with the gold";

    // The level is raised by hand so that a second purchase that set it back to 1 would show.
    user.craftLevels[4] = 3;
    ASSERT_NE(reply("rift_buyitem", buy, R"({"itemType":1,"itemId":4,"gold":100})"), nullptr);
    EXPECT_EQ(user.ownedCrafts, (std::vector<int>{4, 4})) << "bought again, listed again";
    EXPECT_EQ(user.craftLevels.at(4), 3) << "an owned item keeps its level";

    ASSERT_NE(reply("rift_buyitem", buy, R"({"itemType":2,"itemId":6,"gold":60})"), nullptr);
    EXPECT_EQ(user.ownedBullets, (std::vector<int>{6}));
    EXPECT_EQ(user.bulletLevels.at(6), 1);

    ASSERT_NE(reply("rift_buyitem", buy, R"({"itemType":5,"itemId":6,"gold":20})"), nullptr);
    EXPECT_EQ(user.gold, 20) << "an unknown item type still updates the gold";
    // Bullet 6 is already listed from the reply before, so a size of one shows that type 5 was not
    // filed as a bullet.
    EXPECT_EQ(user.ownedBullets.size(), 1u);
}

TEST_F(StoreRepliesTest, AStoreCallWithoutResultTrueChangesNothing) {
    UserInfo& user = *UserInfo::getInstance();
    user.gold = 70;
    user.craftId = 1;
    user.craftLevels = {{4, 2}};
    // The outer error is 0 in all these replies, so code 1 comes from the result alone. The quoted
    // "true" is a JSON string and must not pass for the boolean.
    for (const char* result : {"false", "null", "\"true\""}) {
        EXPECT_EQ(reply("rift_buyitem", buy, R"({"itemType":1,"itemId":4,"gold":1})", result)->code, 1);
        EXPECT_EQ(reply("rift_equipitem", equip, R"({"itemType":1,"itemId":4})", result)->code, 1);
        EXPECT_EQ(
            reply("rift_upgradeitem", upgrade, R"({"itemType":1,"itemId":4,"level":9,"gold":1})", result)
                ->code,
            1);
    }
    EXPECT_EQ(user.gold, 70);
    EXPECT_EQ(user.craftId, 1);
    EXPECT_TRUE(user.ownedCrafts.empty());
    EXPECT_EQ(user.craftLevels.at(4), 2);
}

TEST_F(StoreRepliesTest, EquippingSelectsTheCraftOrBullet) {
    UserInfo& user = *UserInfo::getInstance();
    ASSERT_EQ(reply("rift_equipitem", equip, R"({"itemType":1,"itemId":4})")->code, 0);
    EXPECT_EQ(user.craftId, 4);
    ASSERT_EQ(reply("rift_equipitem", equip, R"({"itemType":2,"itemId":7})")->code, 0);
    EXPECT_EQ(user.bulletId, 7);
    EXPECT_EQ(reply("rift_equipitem", equip, R"({"itemType":3,"itemId":9})")->code, 0)
        << "an unknown type is delivered as success";
    // The unknown type carried id 9, so seeing 4 and 7 again shows that it landed in neither
    // selection.
    EXPECT_EQ(user.craftId, 4);
    EXPECT_EQ(user.bulletId, 7);
}

TEST_F(StoreRepliesTest, UpgradingSetsTheServersLevelAndGold) {
    UserInfo& user = *UserInfo::getInstance();
    ASSERT_NE(reply("rift_upgradeitem", upgrade, R"({"itemType":1,"itemId":4,"level":3,"gold":80})"),
              nullptr);
    EXPECT_EQ(user.craftLevels.at(4), 3);
    EXPECT_EQ(user.gold, 80);
    // Bullet 5 gets a known level first, so that both the reply without a level and the one with
    // an unknown type have something they could wrongly overwrite.
    user.bulletLevels[5] = 2;
    const HeardEvent* noLevel = reply("rift_upgradeitem", upgrade, R"({"itemType":2,"itemId":5,"gold":70})");
    ASSERT_NE(noLevel, nullptr);
    EXPECT_TRUE(noLevel->failed) << "a success without the new level is no success";
    EXPECT_EQ(user.bulletLevels.at(5), 2);
    EXPECT_EQ(user.gold, 80);
    // Type 0 is neither craft nor bullet: the gold goes from 80 to 60, while the level 8 in the
    // reply must not reach bullet 5.
    ASSERT_NE(reply("rift_upgradeitem", upgrade, R"({"itemType":0,"itemId":5,"level":8,"gold":60})"),
              nullptr);
    EXPECT_EQ(user.gold, 60);
    EXPECT_EQ(user.bulletLevels.at(5), 2);
}

TEST_F(StoreRepliesTest, TheShopListReplacesBothCatalogues) {
    // These entries are absent from the reply, so their disappearance shows that the lists are
    // replaced and not merged.
    CraftData::list[7].id = 7;
    BulletData::list[8].id = 8;
    ASSERT_NE(exchange("rift_getshopitem", R"({"error":0,"data":{"crafts":[{"id":2,"name":"Arrow"}],"bullets":[]}})",
                       [](AppConnection& c) { c.getShop(); }),
              nullptr);
    EXPECT_EQ(CraftData::list.size(), 1u);
    EXPECT_EQ(CraftData::getCraftInfo(2).id, 2);
    EXPECT_TRUE(BulletData::list.empty()) << "an empty bullet list empties that catalogue";

    // Craft 7 joins craft 2 from the first reply, which makes two crafts, and bullet 8 is alone in
    // its emptied catalogue. The later counts of 2 and 1 therefore mean that nothing was touched,
    // not even the crafts, whose list was present in the reply.
    CraftData::list[7].id = 7;
    BulletData::list[8].id = 8;
    const HeardEvent* noBullets = exchange("rift_getshopitem", R"({"error":0,"data":{"crafts":[]}})",
                                           [](AppConnection& c) { c.getShop(); });
    ASSERT_NE(noBullets, nullptr);
    EXPECT_TRUE(noBullets->failed) << "a list without its bullets is no shop list";
    EXPECT_EQ(CraftData::list.size(), 2u);
    EXPECT_EQ(BulletData::list.size(), 1u);

    // Both lists are present and empty here, so only the error keeps the catalogue from shrinking
    // to nothing.
    ASSERT_NE(exchange("rift_getshopitem", R"({"error":1,"data":{"crafts":[],"bullets":[]}})",
                       [](AppConnection& c) { c.getShop(); }),
              nullptr);
    EXPECT_EQ(CraftData::list.size(), 2u) << "a refused list keeps the catalogue";
}

} // namespace
} // namespace kt_game_skyrift::testing
