// Every level's pattern, played against a modest dodging pilot for a minute of fight: it
// keeps firing to the end and leaves gaps the pilot finds. The arena itself is proven on a
// fair pattern and on a wall without gaps.
#include "tests/content/PatternArena.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "bulletml/BulletMLParserTinyXML.h"
#include "data/BossData.h"
#include "data/LevelData.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "tests/content/ContentChecker.h"

namespace kt_game_skyrift::testing {
namespace {

// Hits the pilot may take in a minute: eight hits of 5 points leave a level-1 craft of
// 100 hit points with more than half of them.
constexpr int MAX_HITS_PER_MINUTE = 8;

std::map<std::string, PatternArena::Box> bulletBoxes() {
    std::map<std::string, PatternArena::Box> boxes;
    e2d::ValueMap sheet = e2d::FileUtils::getInstance().getValueMapFromFile("bullets.plist");
    auto frames = sheet.find("frames");
    if (frames == sheet.end()) return boxes;
    for (const auto& [name, frame] : frames->second.asValueMap()) {
        float w = 0, h = 0;
        const e2d::ValueMap& f = frame.asValueMap();
        auto size = f.find("sourceSize");
        if (size != f.end() && std::sscanf(size->second.asString().c_str(), "{%f,%f}", &w, &h) == 2) {
            boxes[name] = {w / 2, h / 2};
        }
    }
    return boxes;
}

PatternArena::Result play(const std::string& xml, const std::string& simple, const std::string& action,
                          const PatternArena::Settings& settings = {}) {
    BulletMLParserTinyXML parser(xml.c_str());
    parser.build();
    std::map<std::string, PatternArena::Box> boxes = bulletBoxes();
    // A picture without a box would fly as a point and miss the pilot: a fair verdict for free.
    for (const std::string& picture : {simple, action}) {
        EXPECT_EQ(boxes.count(picture), 1u) << "no box for \"" << picture << "\" in bullets.plist";
    }
    PatternArena arena(parser, std::move(boxes), simple, action);
    return arena.run(settings);
}

class LevelFairness : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    ContentChecker checker{SKYRIFT_ASSETS_DIR};
};

TEST_P(LevelFairness, PatternKeepsFiringAndLeavesGaps) {
    const auto [galaxy, level] = GetParam();
    BossData::loadData();
    LevelInfo info;
    LevelData::readLevelInfo(info, galaxy, level);
    const BossInfo boss = BossData::getBossInfo(info.bossId);
    const std::string xml = e2d::FileUtils::getInstance().getStringFromFile(info.bulletml_file);
    ASSERT_FALSE(xml.empty()) << info.bulletml_file;
    const PatternArena::Result r = play(xml, boss.simple_bullet_texture, boss.action_bullet_texture);
    std::printf("level %d-%d %-24s fired %5d, at most %4d on screen, last fire at turn %4d, %2d hits\n", galaxy,
                level, info.bulletml_file.c_str(), r.fired, r.peakBullets, r.lastFire, r.hits);
    EXPECT_GE(r.lastFire, PatternArena::Settings{}.turns - 600) << "the boss stops firing before the fight ends";
    EXPECT_LE(r.hits, MAX_HITS_PER_MINUTE) << info.bulletml_file << " leaves no gap the pilot can find";
}

std::vector<std::pair<int, int>> everyLevel() {
    std::vector<std::pair<int, int>> levels;
    for (int g = 1; g <= 3; ++g) {
        for (int l = 1; l <= 10; ++l) levels.emplace_back(g, l);
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Content, LevelFairness, ::testing::ValuesIn(everyLevel()),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "Level" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

// ---- the arena on patterns of known fairness --------------------------------------------------------

struct KnownPattern {
    const char* name;
    const char* xml;
    bool fair;
};

const KnownPattern KNOWN[] = {
    {"SlowAimedShots",
     "<bulletml><action label=\"top\"><repeat><times>200</times><action><fire><direction type=\"aim\">0</direction>"
     "<speed>3</speed><bullet/></fire><wait>20</wait></action></repeat></action></bulletml>",
     true},
    // A fan a quarter-turn wide, bullets 1.5 degrees apart: closer than a bullet's width
    // across the whole bottom of the screen.
    {"FanWithoutGaps",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action>"
     "<fire><direction type=\"absolute\">135</direction><speed>4</speed><bullet/></fire>"
     "<repeat><times>60</times><action><fire><direction type=\"sequence\">1.5</direction><speed>4</speed>"
     "<bullet/></fire></action></repeat><wait>10</wait></action></repeat></action></bulletml>",
     false},
};

class ArenaVerdict : public ::testing::TestWithParam<KnownPattern> {
protected:
    ContentChecker checker{SKYRIFT_ASSETS_DIR};
};

TEST_P(ArenaVerdict, TellsGapsFromWalls) {
    const KnownPattern& p = GetParam();
    PatternArena::Settings quarterMinute;
    quarterMinute.turns = 900;
    const PatternArena::Result r = play(p.xml, "boss_bullet_1.png", "boss_bullet_2.png", quarterMinute);
    EXPECT_GT(r.fired, 0);
    if (p.fair) {
        EXPECT_LE(r.hits, 1); // even a good pilot flinches once
    } else {
        EXPECT_GT(r.hits, 3 * MAX_HITS_PER_MINUTE);
    }
}

INSTANTIATE_TEST_SUITE_P(PatternArena, ArenaVerdict, ::testing::ValuesIn(KNOWN),
                         [](const ::testing::TestParamInfo<KnownPattern>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::testing
