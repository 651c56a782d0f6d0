// The server judges a won level with its own code; it must give exactly what
// the game gives offline, for every shipped level and every plausible time.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"

namespace skyrift::server {
namespace {

TEST(OfflineRulesAgreement, EveryShippedLevelIsJudgedAsTheGameJudgesIt) {
    auto content = GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    // Stops the test here on a failed load, since the loops below dereference the content.
    ASSERT_TRUE(content);
    int levels = 0;
    for (int galaxy = 1; galaxy <= content->galaxyCount(); ++galaxy) {
        for (int number = 1; number <= GameContent::LEVELS_PER_GALAXY; ++number) {
            const LevelStats* level = content->level(galaxy, number);
            // A gap in the data is skipped here to avoid a null dereference; the count after the
            // loops turns it into a failure.
            if (!level) continue;
            ++levels;
            kt_game_skyrift::LevelInfo info;
            info.galaxyId = galaxy;
            info.level = number;
            // Gold and star times come from the same loaded level that the server judges, so a
            // difference can only come from the rules.
            info.gold = level->gold;
            info.time_star = level->timeStar;
            // Walks whole seconds, so for star times within the range both the last second that
            // earns a star and the first that misses it are tried.
            for (int time = 0; time <= 400; ++time) {
                kt_game_skyrift::ResultInfo offline;
                offline.isWin = true;
                offline.time = time;
                // Fills in stars, bonus and gold on the result, which so far holds only the win
                // and its time.
                kt_game_skyrift::GameManager::applyOfflineRules(offline, info);
                ScoreVerdict server = ScoreJudge::judge(*level, time);
                ASSERT_EQ(server.stars, offline.stars) << galaxy << "-" << number << " in " << time << " s";
                ASSERT_EQ(server.bonus, offline.bonus) << galaxy << "-" << number << " in " << time << " s";
                ASSERT_EQ(server.gold, offline.gold) << galaxy << "-" << number << " in " << time << " s";
            }
        }
    }
    EXPECT_EQ(levels, content->galaxyCount() * GameContent::LEVELS_PER_GALAXY) << "a shipped level is missing";
}

} // namespace
} // namespace skyrift::server
