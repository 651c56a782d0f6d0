/*
 * Checks the daily gift streak, mostly against a table of seven days: taking gifts on adjacent
 * days continues it, a gap or a backward step starts again at day 1, and 0 means there is nothing
 * to take.
 */
#include "server/rules/DailyGiftRules.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

TEST(DailyGiftRules, StreakContinuesOnConsecutiveDaysOnly) {
    struct Case {
        const char* what;
        int streak;
        int64_t lastDay, today;
        int numDays;
        bool received;
        int dayToTake;
    };
    // With streak 3 last taken on day 99, day 100 offers gift 4; with streak 7 the table is used
    // up, so day 100 offers gift 1.
    const Case cases[] = {
        {"never taken", 0, -1, 100, 0, false, 1},
        {"taken today", 3, 100, 100, 3, true, 0},
        {"taken yesterday", 3, 99, 100, 3, false, 4},
        {"missed a day", 3, 98, 100, 0, false, 1},
        {"table finished yesterday", 7, 99, 100, 0, false, 1},
        {"table finished today", 7, 100, 100, 7, true, 0},
        {"clock went back", 3, 101, 100, 0, false, 1},
    };
    for (const Case& c : cases) {
        GiftStreakView view = DailyGiftRules::view(c.streak, c.lastDay, c.today, 7);
        EXPECT_EQ(view.numDays, c.numDays) << c.what;
        EXPECT_EQ(view.received, c.received) << c.what;
        EXPECT_EQ(DailyGiftRules::dayToTake(c.streak, c.lastDay, c.today, 7), c.dayToTake) << c.what;
    }
    EXPECT_EQ(DailyGiftRules::dayToTake(0, -1, 100, 0), 0) << "an empty table gives nothing";
}

} // namespace
} // namespace skyrift::server
