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
// At the busiest moment no single repeated ring may make more than this share of the
// live bullets: density has to come from the level's own idea, not from one veil.
constexpr double MAX_RING_SHARE = 0.40;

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
    std::printf("level %d-%d %-36s fired %5d, at most %4d on screen (largest ring %2.0f %% %s), last fire at "
                "turn %4d, %2d hits\n",
                galaxy, level, info.bulletml_file.c_str(), r.fired, r.peakBullets, 100 * r.largestRingShare,
                r.largestRing.c_str(), r.lastFire, r.hits);
    EXPECT_GE(r.lastFire, PatternArena::Settings{}.turns - 600) << "the boss stops firing before the fight ends";
    EXPECT_LE(r.hits, MAX_HITS_PER_MINUTE) << info.bulletml_file << " leaves no gap the pilot can find";
    EXPECT_LE(r.largestRingShare, MAX_RING_SHARE)
        << info.bulletml_file << ": one repeated ring (" << r.largestRing << ") makes the busiest moment";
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

// ---- the ring share on patterns of known make-up ----------------------------------------------------

struct KnownMakeUp {
    const char* name;
    const char* xml;
    double lowestShare, highestShare; // of the largest repeated ring at the busiest moment
};

#define RING(count, speed, picture)                                                                            \
    "<fire><direction type=\"absolute\">0</direction><speed>" speed "</speed><bullet texture=\"" picture          \
    "\"/></fire><repeat><times>" count "-1</times><action><fire><direction type=\"sequence\">360/" count           \
    "</direction><speed>" speed "</speed><bullet texture=\"" picture "\"/></fire></action></repeat>"

const KnownMakeUp MAKE_UPS[] = {
    // A veil of slow rings under a few aimed shots: nearly everything alive is the veil.
    {"VeilUnderAimedShots",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action>" RING("24", "1.5", "boss_bullet_4.png")
     "<wait>28</wait></action></repeat></action><action label=\"top_aim\"><repeat><times>300</times><action>"
     "<fire><direction type=\"aim\">0</direction><speed>3</speed><bullet/></fire><wait>10</wait></action></repeat>"
     "</action></bulletml>",
     0.85, 1.0},
    // One bullet a turn is a stream, not a ring, however long it runs.
    {"SpiralStream",
     "<bulletml><action label=\"top\"><repeat><times>900</times><action><fire><direction type=\"sequence\">13"
     "</direction><speed>2</speed><bullet/></fire><wait>1</wait></action></repeat></action></bulletml>",
     0.0, 0.0},
    // Two rings of the same size and speed in two pictures, fired alike: two elements, half each.
    {"TwoRingsInTwoPictures",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action>" RING("12", "2", "boss_bullet_1.png")
     RING("12", "2", "boss_bullet_2.png") "<wait>30</wait></action></repeat></action></bulletml>",
     0.45, 0.55},
    // One labelled ring fired at two speeds is still one repeated element.
    {"OneRingAtTwoSpeeds",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action><actionRef label=\"ring\"><param>1.5</param>"
     "</actionRef><actionRef label=\"ring\"><param>2.5</param></actionRef><wait>30</wait></action></repeat></action>"
     "<action label=\"ring\"><fire><direction type=\"absolute\">0</direction><speed>$1</speed><bullet/></fire>"
     "<repeat><times>15</times><action><fire><direction type=\"sequence\">22.5</direction><speed>$1</speed><bullet/>"
     "</fire></action></repeat></action></bulletml>",
     0.85, 1.0},
    // A wall of sixteen across a third of the turn, fired again and again, is no ring.
    {"WallsAreNotRings",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action><fire><direction type=\"absolute\">120"
     "</direction><speed>2</speed><bullet/></fire><repeat><times>15</times><action><fire><direction "
     "type=\"sequence\">8</direction><speed>2</speed><bullet/></fire></action></repeat><wait>30</wait></action>"
     "</repeat></action></bulletml>",
     0.0, 0.0},
    // Seven bullets a volley is a fan, short of a ring.
    {"FansShortOfARing",
     "<bulletml><action label=\"top\"><repeat><times>100</times><action>" RING("7", "2", "boss_bullet_1.png")
     "<wait>20</wait></action></repeat></action></bulletml>",
     0.0, 0.0},
};

class RingShare : public ::testing::TestWithParam<KnownMakeUp> {
protected:
    ContentChecker checker{SKYRIFT_ASSETS_DIR};
};

TEST_P(RingShare, CountsTheLargestRepeatedRingAtTheBusiestMoment) {
    const KnownMakeUp& p = GetParam();
    PatternArena::Settings quarterMinute;
    quarterMinute.turns = 900;
    const PatternArena::Result r = play(p.xml, "boss_bullet_1.png", "boss_bullet_2.png", quarterMinute);
    EXPECT_GT(r.peakBullets, 0);
    EXPECT_GE(r.largestRingShare, p.lowestShare) << r.largestRing;
    EXPECT_LE(r.largestRingShare, p.highestShare) << r.largestRing;
}

INSTANTIATE_TEST_SUITE_P(PatternArena, RingShare, ::testing::ValuesIn(MAKE_UPS),
                         [](const ::testing::TestParamInfo<KnownMakeUp>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::testing
