// The galaxy catalogue from "galaxy.json": defaults, whole-point button
// positions, first of an id kept, the galaxy count, and unknown ids.
#include "data/GalaxyData.h"

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using GalaxyDataTest = DataFixture;

// Each test writes its own galaxy file into the sandbox, calls loadData and then looks at the
// static map, the galaxy count in AppConst and the copies getGalaxy returns. The map and the count
// are shared state that loadData fills, so a test that loads more than once has to reset both in
// between.
TEST_F(GalaxyDataTest, ReadsGalaxiesWithTheirDefaults) {
    write("data/galaxy.json", R"({"Galaxy": [
        {"id": 1, "name": "Cygnus", "unlockNext": 8,
         "points": [{"x": 10.7, "y": -3.2}, {"x": 110, "y": 130}, {"y": 5}, {}]},
        {"id": 2, "name": "Lyra"},
        {"id": 1, "name": "duplicate"},
        {"id": 3, "points": "none"}]})");
    GalaxyData::loadData();

    // Four entries but three ids: the second entry with id 1 is dropped and does not overwrite
    // "Cygnus".
    ASSERT_EQ(GalaxyData::galaxies.size(), 3u);
    EXPECT_EQ(AppConst::NUM_OF_GALAXY, 3) << "a duplicate id is counted once";
    Galaxy first = GalaxyData::getGalaxy(1);
    EXPECT_EQ(first.name, "Cygnus");
    EXPECT_EQ(first.unlockNext, 8);
    // Fractions are cut toward zero, not rounded and not floored.
    EXPECT_EQ(first.points, (std::vector<e2d::Vec2>{{10, -3}, {110, 130}, {0, 5}, {0, 0}}));
    // Galaxy 2 names no unlockNext, so the default of 10 shows.
    EXPECT_EQ(GalaxyData::getGalaxy(2).unlockNext, 10);
    EXPECT_TRUE(GalaxyData::getGalaxy(2).points.empty());
    EXPECT_TRUE(GalaxyData::getGalaxy(3).points.empty());
}

// An entry without an id gets id 0 and still counts, which makes two galaxies here.
TEST_F(GalaxyDataTest, AGalaxyWithIdZeroIsKept) {
    write("data/galaxy.json", R"({"Galaxy": [{"name": "no id"}, {"id": 1}]})");
    GalaxyData::loadData();
    EXPECT_EQ(GalaxyData::galaxies.count(0), 1u);
    EXPECT_EQ(GalaxyData::galaxies.at(0).name, "no id");
    EXPECT_EQ(AppConst::NUM_OF_GALAXY, 2);
}

TEST_F(GalaxyDataTest, UnusableFileKeepsTheCountAtOne) {
    const struct {
        const char* name;
        const char* text;
        size_t galaxies;
        int count;
    } cases[] = {
        {"no file", nullptr, 0, 1},
        {"not JSON", R"({"Galaxy": [)", 0, 1},
        // A readable file with nothing in it does count: zero galaxies.
        {"Galaxy not an array", R"({"Galaxy": 3})", 0, 0},
        {"no Galaxy member", R"({})", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GalaxyData::galaxies.clear();
        // The first two rows leave the count as it was, so it must start from a known 1 in each
        // row.
        AppConst::NUM_OF_GALAXY = 1;
        // Removing a file that does not exist is no error, which the first row relies on.
        std::filesystem::remove(dir() + "/data/galaxy.json");
        if (c.text) write("data/galaxy.json", c.text);
        GalaxyData::loadData();
        EXPECT_EQ(GalaxyData::galaxies.size(), c.galaxies);
        EXPECT_EQ(AppConst::NUM_OF_GALAXY, c.count);
    }
}

TEST_F(GalaxyDataTest, UnknownIdGivesAnEmptyGalaxyAndALogLine) {
    write("data/galaxy.json", R"({"Galaxy": [{"id": 1, "name": "Cygnus", "points": [{"x": 1, "y": 2}]}]})");
    GalaxyData::loadData();
    // Id 0 is unknown here because the only entry has id 1.
    for (int id : {0, 2, -1, 99}) {
        SCOPED_TRACE(id);
        // Cleared so that a line logged for an earlier id cannot satisfy this one.
        capturedLog().clear();
        Galaxy g = GalaxyData::getGalaxy(id);
        EXPECT_EQ(g.id, 0);
        EXPECT_TRUE(g.name.empty());
        EXPECT_TRUE(g.points.empty());
        EXPECT_TRUE(logContains("no galaxy " + std::to_string(id)));
    }
}

} // namespace
} // namespace kt_game_skyrift::testing
