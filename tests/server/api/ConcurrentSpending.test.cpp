// Many requests of one player at once: whatever order they run in, no gold is
// lost or made, the gold never goes below zero, and every change is in the ledger.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "server/ServerFixture.h"
#include "server/rules/GameContent.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"

namespace skyrift::test {
namespace {

// Drives one account from many threads and then balances the books. hammer() uploads a known
// starting gold, lets each thread buy and upgrade over the shared session, joins them and compares
// the gold left with 5000 minus what spentOn() works out from the items owned.
// expectConsistentLedger() then reads the database directly and checks the ledger against the
// accounts. The two tests differ in whether one server process takes the requests or two share
// them on the same database.
class ConcurrentSpending : public ServerFixture {};

constexpr int THREADS = 20;
constexpr int REQUESTS_PER_THREAD = 12;
constexpr int STARTING_GOLD = 5000;

// What the owned items cost in the shop: their price plus every upgrade up to their level.
long spentOn(const Json::Value& info, const server::GameContent& content) {
    long spent = 0;
    for (auto [key, type] : {std::pair{"crafts", 1}, {"bullets", 2}}) {
        for (const Json::Value& owned : info[key]) {
            const server::ItemStats* stats =
                content.item(type, owned[type == 1 ? "craftId" : "bulletId"].asInt());
            // With price 60 and upgrade prices 30 and 45, an item at level 3 has cost 60 + 30 + 45
            // = 135; level 1 adds no upgrade.
            spent += stats->price;
            for (int level = 1; level < owned["level"].asInt(); ++level)
                spent += stats->upgPrice[static_cast<size_t>(level - 1)];
        }
    }
    return spent;
}

// A server (or two, sharing the database) and one account, hammered from many threads.
void hammer(const std::vector<int>& ports, const server::GameContent& content) {
    GameClient owner(ports[0]);
    ASSERT_EQ(errorOf(owner.login("google", "spender")), 0);
    // Nothing is owned at the start, so each item found at the end was paid for out of the 5000.
    Params upload = {{"firstLogin", "0"}, {"gold", std::to_string(STARTING_GOLD)},
                     {"craftId", "0"},    {"bulletId", "0"},
                     {"galaxyId", "1"},   {"galaxyLevels", "1:0"},
                     {"scores", ""},      {"craftLevels", ""},
                     {"bulletLevel", ""}, {"send_time", std::to_string(std::time(nullptr))}};
    ASSERT_EQ(errorOf(owner.call("rift_syncData", upload)), 0);

    std::atomic<int> accepted{0}, refused{0}, broken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // t is copied because the loop changes it while earlier threads still run.
        threads.emplace_back([&, t] {
            // With two ports, even threads talk to the first server and odd ones to the second.
            GameClient mine(ports[static_cast<size_t>(t) % ports.size()]);
            mine.session = owner.session;
            for (int r = 0; r < REQUESTS_PER_THREAD; ++r) {
                // Only two types and three ids are in play, so threads collide: with r = 0,
                // threads 1 and 7 both ask for type 2, id 2.
                const int type = 1 + (t + r) % 2, id = 1 + (t * 7 + r) % 3;
                const char* method = r % 3 == 0 ? "rift_buyitem" : "rift_upgradeitem";
                Json::Value reply =
                    mine.call(method, {{"itemType", std::to_string(type)}, {"itemId", std::to_string(id)}});
                int error = errorOf(reply);
                if (error == 0)
                    ++accepted;
                else if (error >= 20 && error < 30)
                    ++refused;
                else
                    ++broken;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(broken.load(), 0) << "every request is either done or refused by a rule";
    EXPECT_GT(accepted.load(), 0);

    Json::Value info = owner.call("rift_getuserinfo")["data"];
    const long gold = info["gold"].asInt64();
    EXPECT_GE(gold, 0);
    EXPECT_EQ(gold, STARTING_GOLD - spentOn(info, content)) << "gold lost or made";
}

void expectConsistentLedger(const std::string& databaseUrl) {
    auto db = server::Database::open(databaseUrl, 1);
    ASSERT_TRUE(db);
    server::LedgerReport report;
    db->read([&](server::SqlConnection& c) { report = server::LedgerStore::check(c); });
    EXPECT_TRUE(report.consistent()) << report.mismatchedAccounts << " accounts off their ledger, "
                                     << report.brokenRows << " broken balances, " << report.negativeAccounts
                                     << " below zero";
    // An empty ledger would also be consistent, so the row count shows that there was something to
    // check.
    EXPECT_GT(report.rows, 2);
}

TEST_P(ConcurrentSpending, TwentyThreadsOnOneAccountLoseNoGold) {
    auto content = server::GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    ASSERT_TRUE(content);
    hammer({server->port()}, *content);
    expectConsistentLedger(databaseUrl);
}

TEST_P(ConcurrentSpending, TwoServerProcessesOnOneDatabaseLoseNoUpdate) {
    auto content = server::GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    ASSERT_TRUE(content);
    auto second = startSibling(0);
    hammer({server->port(), second->port()}, *content);
    expectConsistentLedger(databaseUrl);
}

SKYRIFT_ON_EVERY_BACKEND(ConcurrentSpending);

} // namespace
} // namespace skyrift::test
