// Level files "<galaxy>_<level>.json": names, fields, star times, and the
// caller's values surviving a missing or broken file.
#include "data/LevelData.h"

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using LevelDataTest = DataFixture;

TEST_F(LevelDataTest, FileNamesArePlainDecimal) {
    const struct {
        int galaxy, level;
        const char* name;
    } cases[] = {{1, 1, "1_1.json"}, {1, 10, "1_10.json"}, {2, 7, "2_7.json"}, {12, 3, "12_3.json"}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelData::fileName(c.galaxy, c.level), c.name);
}

TEST_F(LevelDataTest, ReadsTheLevelObject) {
    write("data/level/1_10.json", R"({"Level": {"background": "bg_1.png", "bossId": 4,
        "bulletml_file": "p10_flower.xml", "gold": 35, "time_star": [80, 60, 45, 30]}})");
    // A decoy under another galaxy/level pairing that a sloppy name would hit.
    write("data/level/11_0.json", R"({"Level": {"gold": 999}})");
    LevelInfo info;
    LevelData::readLevelInfo(info, 1, 10);
    EXPECT_EQ(info.galaxyId, 1);
    EXPECT_EQ(info.level, 10);
    EXPECT_EQ(info.background, "bg_1.png");
    EXPECT_EQ(info.bossId, 4);
    EXPECT_EQ(info.bulletml_file, "p10_flower.xml");
    EXPECT_EQ(info.gold, 35);
    EXPECT_EQ(info.time_star, (std::vector<int>{80, 60, 45, 30})) << "extra star times are kept";
}

TEST_F(LevelDataTest, MissingPiecesTakeDefaults) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty Level", R"({"Level": {}})"},
        {"no Level member", R"({"level": {"gold": 5}})"},
        {"time_star not an array", R"({"Level": {"time_star": 45}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("data/level/2_3.json", c.text);
        LevelInfo info;
        LevelData::readLevelInfo(info, 2, 3);
        EXPECT_EQ(info.galaxyId, 2);
        EXPECT_EQ(info.level, 3);
        EXPECT_TRUE(info.background.empty() && info.bulletml_file.empty());
        EXPECT_EQ(info.bossId + info.gold, 0);
        EXPECT_TRUE(info.time_star.empty());
    }
}

TEST_F(LevelDataTest, MissingOrBrokenFileKeepsTheCallersValues) {
    for (const char* text : {static_cast<const char*>(nullptr), R"({"Level": {"gold": 5)", "\x01\x02"}) {
        SCOPED_TRACE(text ? text : "no file");
        std::filesystem::remove(dir() + "/data/level/3_1.json");
        if (text) write("data/level/3_1.json", text);
        LevelInfo info;
        info.background = "caller.png";
        info.gold = 7;
        info.time_star = {1};
        LevelData::readLevelInfo(info, 3, 1);
        EXPECT_EQ(info.galaxyId, 3) << "the ids are stored before the file is read";
        EXPECT_EQ(info.level, 1);
        EXPECT_EQ(info.background, "caller.png");
        EXPECT_EQ(info.gold, 7);
        EXPECT_EQ(info.time_star, (std::vector<int>{1}));
    }
}

TEST_F(LevelDataTest, StarTimesAreAppendedToTheCallersList) {
    write("data/level/1_2.json", R"({"Level": {"time_star": [70, 50, 40]}})");
    LevelInfo info;
    info.time_star = {9};
    LevelData::readLevelInfo(info, 1, 2);
    EXPECT_EQ(info.time_star, (std::vector<int>{9, 70, 50, 40}));
}

} // namespace
} // namespace kt_game_skyrift::testing
