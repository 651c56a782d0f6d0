// Player bullet records: per-key defaults from "Bullet.json", and the shop
// reply's records, which never carry a sound.
#include "data/BulletData.h"

#include "DataFixture.h"
#include "data/JsonFields.h"

namespace kt_game_skyrift::testing {
namespace {

using BulletDataTest = DataFixture;

// Shared by the file test and the shop test, so the same text, sound included, goes through both
// ways of reading.
const char* const FULL_RECORD = R"({"id": 2, "name": "Needle", "textureId": 3, "speed": [8, 9.5],
    "damage": [4, 6], "reload": [0.25, 0.2], "upgPrice": [50], "price": 120, "sfx": "shot_cannon.mp3"})";

// Every member has a value other than its default, so a key that is skipped or read into the wrong
// field shows up.
TEST_F(BulletDataTest, FileRecordsKeepEveryKeyIncludingTheSound) {
    write("data/Bullet.json", std::string(R"({"Bullet": [)") + FULL_RECORD + "]}");
    BulletData::loadData();
    BulletInfo b = BulletData::getBulletInfo(2);
    EXPECT_EQ(b.name, "Needle");
    EXPECT_EQ(b.textureId, 3);
    EXPECT_EQ(b.speed, (std::vector<float>{8.0f, 9.5f}));
    EXPECT_EQ(b.damage, (std::vector<int>{4, 6}));
    EXPECT_EQ(b.reload, (std::vector<float>{0.25f, 0.2f}));
    EXPECT_EQ(b.upgPrice, (std::vector<int>{50}));
    EXPECT_EQ(b.price, 120);
    EXPECT_EQ(b.sfx, "shot_cannon.mp3");
    EXPECT_TRUE(logContains("============= Load BulletData"));
}

// A list key given as a scalar is not turned into a list of one: "speed": 8 reads as empty, not as
// {8}. The numeric text "4" for damage is not converted either.
TEST_F(BulletDataTest, MissingAndMistypedKeysTakeDefaults) {
    const struct {
        const char* name;
        const char* record;
    } cases[] = {
        {"only an id", R"({"id": 4})"},
        {"lists given as scalars",
         R"({"id": 4, "speed": 8, "damage": "4", "reload": null, "upgPrice": true})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use id 4, so the first round's record must go before the second load, or the
        // checks could pass on it.
        BulletData::list.clear();
        write("data/Bullet.json", std::string(R"({"Bullet": [)") + c.record + "]}");
        BulletData::loadData();
        BulletInfo b = BulletData::getBulletInfo(4);
        EXPECT_EQ(b.id, 4);
        EXPECT_TRUE(b.name.empty() && b.sfx.empty());
        EXPECT_EQ(b.textureId + b.price, 0);
        EXPECT_TRUE(b.speed.empty() && b.damage.empty() && b.reload.empty() && b.upgPrice.empty());
    }
}

// The file order is 5, 0, no id, 1, 5. The zero and the missing id are dropped, the second 5 loses
// to the first, and the list comes out ascending as 1, 5.
TEST_F(BulletDataTest, DuplicateAndZeroIdsAndAscendingList) {
    write(
        "data/Bullet.json",
        R"({"Bullet": [{"id": 5, "name": "a"}, {"id": 0}, {"name": "x"}, {"id": 1}, {"id": 5, "name": "b"}]})");
    BulletData::loadData();
    std::vector<int> ids;
    for (const BulletInfo& b : BulletData::getListData())
        ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 5}));
    EXPECT_EQ(BulletData::getBulletInfo(5).name, "a");
    // Id 0 in the answer means that no such bullet was found.
    EXPECT_EQ(BulletData::getBulletInfo(3).id, 0);
}

// The shop reply replaces the record read from the file, and its "sfx" member is ignored even
// though the text holds one.
TEST_F(BulletDataTest, ShopRecordsCarryNoSoundEvenWhenTheFileNamedOne) {
    write("data/Bullet.json", std::string(R"({"Bullet": [)") + FULL_RECORD + "]}");
    BulletData::loadData();
    // Proves the sound was there first, so its absence below comes from parseData() and not from a
    // failed load.
    ASSERT_EQ(BulletData::getBulletInfo(2).sfx, "shot_cannon.mp3");

    Json::Value reply;
    std::string error;
    // The reply is a bare array, while the file wraps its records in a "Bullet" member. Stopping
    // on a parse failure keeps parseData() from running on a reply that was not read.
    ASSERT_TRUE(JsonFields::parseText(std::string("[") + FULL_RECORD + R"(, {"id": 6}])", reply, error));
    BulletData::parseData(reply);
    // The two entries are id 2, replaced by the reply's record, and id 6, which is new.
    EXPECT_EQ(BulletData::list.size(), 2u);
    BulletInfo b = BulletData::getBulletInfo(2);
    EXPECT_EQ(b.sfx, "");
    EXPECT_EQ(b.damage, (std::vector<int>{4, 6})) << "the other keys are still read";
    EXPECT_TRUE(logContains("------------ BulletData::parse data: size = 2"));
}

// The text lacks its closing bracket and brace. The record with id 1 is complete, yet it is not
// salvaged from the broken file.
TEST_F(BulletDataTest, BrokenFileLeavesTheCatalogueEmpty) {
    write("data/Bullet.json", R"({"Bullet": [{"id": 1})");
    BulletData::loadData();
    EXPECT_TRUE(BulletData::list.empty());
}

} // namespace
} // namespace kt_game_skyrift::testing
