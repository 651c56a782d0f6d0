// The server judges a won level with its own code; it must give exactly what
// the game gives offline, for every shipped level and every plausible time.
#include <gtest/gtest.h>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "game/GameManager.h"
#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"

namespace skyrift::server {
namespace {

// Both sides start from the same gold and star times, copied from the server's content into a
// LevelInfo, so this compares the pay rules and not how each side reads the level files.
TEST(OfflineRulesAgreement, EveryShippedLevelIsJudgedAsTheGameJudgesIt) {
    auto content = GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    ASSERT_TRUE(content);
    int levels = 0;
    for (int galaxy = 1; galaxy <= content->galaxyCount(); ++galaxy) {
        for (int number = 1; number <= GameContent::LEVELS_PER_GALAXY; ++number) {
            const LevelStats* level = content->level(galaxy, number);
            // A gap does not end the walk; it leaves the count short, which the check after the
            // loops reports.
            if (!level) continue;
            ++levels;
            kt_game_skyrift::LevelInfo info;
            info.galaxyId = galaxy;
            info.level = number;
            info.gold = level->gold;
            info.time_star = level->timeStar;
            // Whole seconds from 0 to 400, both included, so a star time in that range is met
            // exactly, one second early and one second late.
            for (int time = 0; time <= 400; ++time) {
                kt_game_skyrift::ResultInfo offline;
                offline.isWin = true;
                offline.time = time;
                kt_game_skyrift::GameManager::applyOfflineRules(offline, info);
                ScoreVerdict server = ScoreJudge::judge(*level, time);
                // ASSERT leaves the test at the first difference, so one wrong rule prints one
                // failure rather than up to 401 for each level.
                ASSERT_EQ(server.stars, offline.stars) << galaxy << "-" << number << " in " << time << " s";
                ASSERT_EQ(server.bonus, offline.bonus) << galaxy << "-" << number << " in " << time << " s";
                ASSERT_EQ(server.gold, offline.gold) << galaxy << "-" << number << " in " << time << " s";
            }
        }
    }
    EXPECT_EQ(levels, content->galaxyCount() * GameContent::LEVELS_PER_GALAXY)
        << "a shipped level is missing";
}

// Odd values in a catalogue record: both sides must take the same price,
// upgrade costs and damage from it, or the shop charges what the game never showed.
struct OddRecord {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* fields; // the JSON members after "id": 7
};

class CatalogueAgreement : public testing::TestWithParam<OddRecord> {};

// The same record text serves as a craft and as a bullet. The server parses whole catalogues,
// while the game's readers get the one element parsed here.
TEST_P(CatalogueAgreement, TheServerReadsARecordAsTheGameDoes) {
    const std::string record = std::string("{\"id\": 7, ") + GetParam().fields + "}";
    Json::Value element;
    Json::Reader().parse(record, element);
    // The other two catalogues are empty objects and there are no level files: items alone must be
    // enough to build the content.
    auto content = GameContent::fromTexts("{\"Craft\": [" + record + "]}", "{\"Bullet\": [" + record + "]}",
                                          "{}", "{}", {});
    ASSERT_TRUE(content);
    const ItemStats* craft = content->item(GameContent::ITEM_CRAFT, 7);
    const ItemStats* bullet = content->item(GameContent::ITEM_BULLET, 7);
    // The pointers are followed below, so a record the server dropped has to stop the test here.
    ASSERT_TRUE(craft && bullet) << record;
    const kt_game_skyrift::CraftInfo gameCraft = kt_game_skyrift::CraftData::readRecord(element);
    const kt_game_skyrift::BulletInfo gameBullet = kt_game_skyrift::BulletData::readRecord(element, false);
    // Members a record leaves out are compared as well: "Fractions" has no slots, so both sides
    // must fall back to the same value.
    EXPECT_EQ(craft->price, gameCraft.price) << record;
    EXPECT_EQ(craft->upgPrice, gameCraft.upgPrice) << record;
    EXPECT_EQ(craft->slots, gameCraft.slots) << record;
    EXPECT_EQ(bullet->price, gameBullet.price) << record;
    EXPECT_EQ(bullet->damage, gameBullet.damage) << record;
    EXPECT_EQ(bullet->reload, gameBullet.reload) << record;
}

// Each record bends a different kind of value. In "PastThirtyTwoBits" the price is 2^32 + 300, so
// a reader that wraps to 32 bits would show 300 where one that clamps or refuses would not; 1e12
// does the same for damage.
INSTANTIATE_TEST_SUITE_P(
    Records, CatalogueAgreement,
    testing::Values(OddRecord{"Plain", "\"price\": 300, \"upgPrice\": [50, 80], \"damage\": [2, 3]"},
                    OddRecord{"Fractions", "\"price\": 299.9, \"upgPrice\": [49.5], \"reload\": [0.25]"},
                    OddRecord{"NumbersAsText", "\"price\": \"300\", \"upgPrice\": [\"50\", 80]"},
                    OddRecord{"PastThirtyTwoBits", "\"price\": 4294967596, \"damage\": [1e12, 4]"},
                    OddRecord{"Booleans", "\"price\": true, \"slots\": [true, false]"},
                    OddRecord{"ListsThatAreNot",
                              "\"upgPrice\": 50, \"slots\": {\"a\": 1}, \"reload\": null"}),
    [](const testing::TestParamInfo<OddRecord>& info) { return std::string(info.param.name); });

} // namespace
} // namespace skyrift::server
