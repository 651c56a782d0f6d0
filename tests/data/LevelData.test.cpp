// Level files "<galaxy>_<level>.json": names, fields, star times, and the
// caller's values surviving a missing or broken file.
#include "data/LevelData.h"

#include <filesystem>

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using LevelDataTest = DataFixture;

// Covers the path from a galaxy and level number to a filled LevelInfo: fileName builds the name,
// and readLevelInfo finds the file in the sandbox and copies its members into the caller's object.
// The object is an in-out value, so the tests look both at what is written and at what is left
// alone. The boss catalogue also matters: while it is empty, as the fixture leaves it, a boss id
// is not checked.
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
    // The file is found because the fixture has "data/level" among its search paths.
    LevelData::readLevelInfo(info, 1, 10);
    EXPECT_EQ(info.galaxyId, 1);
    EXPECT_EQ(info.level, 10);
    EXPECT_EQ(info.background, "bg_1.png");
    EXPECT_EQ(info.bossId, 4);
    EXPECT_EQ(info.bulletml_file, "p10_flower.xml");
    EXPECT_EQ(info.gold, 35);
    EXPECT_EQ(info.time_star, (std::vector<int>{80, 60, 45, 30})) << "extra star times are kept";
}

// Member names are case-sensitive, so "level" in lower case does not count as "Level" and its gold
// of 5 is not read.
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
        // Each row overwrites the same file, so no removal is needed in between.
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

// Covers no file, JSON cut off before its closing braces, and bytes that are not JSON. In each
// case the contents are left alone, while the two ids are already set.
TEST_F(LevelDataTest, MissingOrBrokenFileKeepsTheCallersValues) {
    for (const char* text : {static_cast<const char*>(nullptr), R"({"Level": {"gold": 5)", "\x01\x02"}) {
        SCOPED_TRACE(text ? text : "no file");
        // Taken away first, or the row without a file would find one left by another row.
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

// Nothing clears the list before reading: 9 stays in front of 70, 50 and 40. Code that reuses a
// LevelInfo for a second level has to empty time_star itself.
TEST_F(LevelDataTest, StarTimesAreAppendedToTheCallersList) {
    write("data/level/1_2.json", R"({"Level": {"time_star": [70, 50, 40]}})");
    LevelInfo info;
    info.time_star = {9};
    LevelData::readLevelInfo(info, 1, 2);
    EXPECT_EQ(info.time_star, (std::vector<int>{9, 70, 50, 40}));
}

TEST_F(LevelDataTest, LevelsThatCannotBePlayedAreRefusedWithALogLineNamingTheFile) {
    // With entries in the catalogue, a level must name one of them. Bosses 1 and 4 exist, so 999
    // is refused.
    BossData::list[1].id = 1;
    BossData::list[4].id = 4;
    // The number 1e300 is valid JSON but does not fit an int, so it reads as 0 and the line speaks
    // of boss 0. NaN and 1e999 already make the file unreadable.
    const struct {
        const char* name;
        const char* text; // nullptr: no file
        const char* logged;
    } cases[] = {
        {"unknown boss", R"({"Level": {"bossId": 999, "bulletml_file": "p.xml"}})",
         "[data] 5_5.json: boss 999 is not in the boss catalogue; the level is refused"},
        {"boss id out of range", R"({"Level": {"bossId": 1e300}})", "boss 0 is not in the boss catalogue"},
        {"NaN", R"({"Level": {"bossId": 1, "gold": NaN}})", "level 5-5 is refused: 5_5.json cannot be read"},
        {"1e999", R"({"Level": {"bossId": 1e999}})", "level 5-5 is refused: 5_5.json cannot be read"},
        {"no Level object", R"({"Level": [1, 2]})", "[data] 5_5.json: no \"Level\" object"},
        {"no file", nullptr, "level 5-5 is refused: 5_5.json cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line from an earlier row could match, as three rows expect the same
        // text.
        capturedLog().clear();
        std::filesystem::remove(dir() + "/data/level/5_5.json");
        if (c.text) write("data/level/5_5.json", c.text);
        LevelInfo info;
        EXPECT_FALSE(LevelData::readLevelInfo(info, 5, 5));
        EXPECT_TRUE(logContains(c.logged));
    }
    // The same file name with a known boss passes and logs nothing, which shows that the refusals
    // came from the contents.
    write("data/level/5_5.json", R"({"Level": {"bossId": 4, "bulletml_file": "p.xml"}})");
    capturedLog().clear();
    LevelInfo info;
    EXPECT_TRUE(LevelData::readLevelInfo(info, 5, 5));
    EXPECT_EQ(info.bossId, 4);
    // The message after << is evaluated only on failure, when the log has at least one line, so
    // front() is valid.
    EXPECT_TRUE(capturedLog().empty()) << capturedLog().front();
}

// A member of the wrong kind costs only that member: it is logged and reads as its default, and
// the level is still accepted.
TEST_F(LevelDataTest, MembersOfTheWrongKindAreLoggedByName) {
    write("data/level/1_3.json", R"({"Level": {"background": ["a"], "bossId": "four", "gold": 1e12,
        "time_star": [80, "sixty", 40], "bulletml_file": "p.xml"}})");
    LevelInfo info;
    EXPECT_TRUE(LevelData::readLevelInfo(info, 1, 3)) << "no boss catalogue is loaded, so any boss goes";
    EXPECT_EQ(info.bossId, 0);
    // 1e12 is whole but too large for an int, so it is treated like any other unusable number.
    EXPECT_EQ(info.gold, 0);
    // The bad element becomes 0 and keeps its place, so 40 stays the third star time.
    EXPECT_EQ(info.time_star, (std::vector<int>{80, 0, 40}));
    for (const char* line :
         {"1_3.json: member \"background\" is not text", "1_3.json: member \"bossId\" is not a whole number",
          "1_3.json: member \"gold\" is not a whole number",
          "1_3.json: element 1 of member \"time_star\" is not a whole number"}) {
        EXPECT_TRUE(logContains(line)) << line;
    }
    // The one well-formed member must not be mentioned.
    EXPECT_FALSE(logContains("bulletml_file"));
}

} // namespace
} // namespace kt_game_skyrift::testing
