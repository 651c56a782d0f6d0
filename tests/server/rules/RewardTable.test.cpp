/*
 * Checks that reward settings read from text replace the built-in ones only when they are usable,
 * and that a wheel ticket lands on the right prize. The table tests compare each parsed result
 * with the defaults; the wheel tests use a small prize list whose weights can be added up by hand.
 */
#include "server/rules/RewardTable.h"

#include <gtest/gtest.h>

#include <string>

#include "server/base/Log.h"
#include "server/rules/WheelRules.h"

namespace skyrift::server {
namespace {

TEST(RewardTable, UsableTablesReplaceTheDefaultsAndBrokenOnesKeepThem) {
    setLogEnabled(false);
    const RewardTable defaults = RewardTable::defaults();
    RewardTable table = RewardTable::fromText(
        R"({"dailyGifts":[{"type":0,"num":5},{"type":2,"itemId":3}],
            "wheel":{"spinIntervalSeconds":60,"prizes":[{"num":7,"weight":2}]}})",
        "test");
    ASSERT_EQ(table.dailyGifts.size(), 2u);
    EXPECT_EQ(table.dailyGifts[1].type, RewardTable::GIFT_CRAFT);
    EXPECT_EQ(table.dailyGifts[1].itemId, 3);
    ASSERT_EQ(table.wheelPrizes.size(), 1u);
    EXPECT_EQ(table.spinIntervalSeconds, 60);

    // Each text breaks in its own way: no JSON, brackets that never close, a gift of 0, a gift
    // type of 5, a negative prize, eleven bare numbers as prizes, a negative interval.
    const std::string broken[] = {
        "not json",
        std::string(1000, '['),
        R"({"dailyGifts":[{"type":0,"num":0}]})",
        R"({"dailyGifts":[{"type":5,"num":3}]})",
        R"({"wheel":{"prizes":[{"num":-1}]}})",
        R"({"wheel":{"prizes":[1,2,3,4,5,6,7,8,9,10,11]}})",
        R"({"wheel":{"spinIntervalSeconds":-5}})",
    };
    for (const std::string& text : broken) {
        RewardTable kept = RewardTable::fromText(text, "test");
        EXPECT_EQ(kept.dailyGifts.size(), defaults.dailyGifts.size()) << text;
        EXPECT_EQ(kept.wheelPrizes.size(), defaults.wheelPrizes.size()) << text;
        EXPECT_EQ(kept.spinIntervalSeconds, defaults.spinIntervalSeconds) << text;
    }
    setLogEnabled(true);
}

TEST(WheelRules, TicketsFallIntoThePrizesByWeight) {
    std::vector<WheelPrize> prizes = {{10, 3}, {20, 1}, {50, 2}};
    // The weights 3, 1 and 2 add up to 6 tickets: 0 to 2 give prize 1, ticket 3 gives prize 2,
    // tickets 4 and 5 give prize 3. Prizes count from 1.
    const int expected[] = {1, 1, 1, 2, 3, 3};
    for (uint32_t ticket = 0; ticket < 6; ++ticket)
        EXPECT_EQ(WheelRules::prizeForTicket(prizes, ticket), expected[ticket]) << ticket;
    // Ticket 6 equals the total weight and so lies past the last prize; 0 stands for no prize, as
    // it does for an empty list.
    EXPECT_EQ(WheelRules::prizeForTicket(prizes, 6), 0);
    EXPECT_EQ(WheelRules::drawPrize({}), 0);
    for (int i = 0; i < 50; ++i) {
        int drawn = WheelRules::drawPrize(prizes);
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 3);
    }
    EXPECT_TRUE(WheelRules::canSpin(100, 100));
    EXPECT_FALSE(WheelRules::canSpin(101, 100));
}

} // namespace
} // namespace skyrift::server
