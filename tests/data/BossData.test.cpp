// Boss records from "Boss.json".
#include "data/BossData.h"

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using BossDataTest = DataFixture;

// Five records leave two: id 1 keeps its first HP of 900 over the later 5, and the records with id
// 0 or no id are dropped.
TEST_F(BossDataTest, ReadsRecordsWithDefaultsAndKeepsTheFirstOfAnId) {
    write("data/Boss.json", R"({"Boss": [
        {"id": 1, "textureId": 4, "HP": 900, "action_bullet_texture": "boss_bullet_2.png",
         "simple_bullet_texture": "boss_bullet_1.png"},
        {"id": 2},
        {"id": 1, "HP": 5},
        {"id": 0, "HP": 7},
        {"HP": 8}]})");
    BossData::loadData();
    ASSERT_EQ(BossData::list.size(), 2u);
    BossInfo b = BossData::getBossInfo(1);
    EXPECT_EQ(b.textureId, 4);
    EXPECT_EQ(b.HP, 900);
    EXPECT_EQ(b.action_bullet_texture, "boss_bullet_2.png");
    EXPECT_EQ(b.simple_bullet_texture, "boss_bullet_1.png");
    BossInfo bare = BossData::getBossInfo(2);
    EXPECT_EQ(bare.HP + bare.textureId, 0);
    EXPECT_TRUE(bare.action_bullet_texture.empty() && bare.simple_bullet_texture.empty());
    // An unknown id is answered with a record whose id is 0, so 0 cannot serve as a real boss id.
    EXPECT_EQ(BossData::getBossInfo(3).id, 0);
    EXPECT_TRUE(logContains("============= Load Boss data"));
}

// Each bad member falls back to its own default while the record stays in the list.
TEST_F(BossDataTest, MembersOfTheWrongKindNameTheMemberAndTheRecord) {
    // The log counts records from 0, so "boss record 1" below is the one with id 2. 3.5e10 has no
    // fraction but exceeds a 32-bit int, and it is reported as not a whole number too.
    write("data/Boss.json", R"({"Boss": [
        {"id": 1, "HP": 900},
        {"id": 2, "HP": "strong", "textureId": 3.5e10, "action_bullet_texture": {"a": 1}}]})");
    BossData::loadData();
    EXPECT_EQ(BossData::getBossInfo(2).HP, 0);
    EXPECT_EQ(BossData::getBossInfo(2).textureId, 0);
    for (const char* line : {"[data] boss record 1: member \"HP\" is not a whole number; its default is used",
                             "[data] boss record 1: member \"textureId\" is not a whole number",
                             "[data] boss record 1: member \"action_bullet_texture\" is not text"}) {
        EXPECT_TRUE(logContains(line)) << line;
    }
    // Record 0 leaves out textureId and both textures, so this also shows that an absent member is
    // not reported, unlike one of the wrong kind.
    EXPECT_FALSE(logContains("boss record 0")) << "a well-formed record says nothing";
}

TEST_F(BossDataTest, MissingOrBrokenFileLeavesNoBosses) {
    // The cast gives the braced list a single element type; a bare nullptr beside string literals
    // would not compile.
    for (const char* text : {static_cast<const char*>(nullptr), "not json", R"({"Boss": "none"})"}) {
        SCOPED_TRACE(text ? text : "no file");
        BossData::list.clear();
        // The case without a file writes nothing, so the path must be empty before each round.
        // Removing a file that does not exist is not an error here.
        std::filesystem::remove(dir() + "/data/Boss.json");
        if (text) write("data/Boss.json", text);
        BossData::loadData();
        EXPECT_TRUE(BossData::list.empty());
    }
}

} // namespace
} // namespace kt_game_skyrift::testing
