// Several server processes brought up at the same moment on one new
// PostgreSQL database, as a deployment behind a load balancer starts: the
// schema is migrated once (the others wait for it), every process comes up,
// and what one process grants a player the others know of at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/GameClient.h"
#include "server/LocalPostgres.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"
#include "support/LocalServer.h"

namespace skyrift::test {
namespace {

constexpr int PROCESSES = 4;

class SimultaneousStart : public ::testing::Test {
protected:
    void SetUp() override {
        LocalPostgres* postgres = LocalPostgres::shared();
        if (!postgres) GTEST_SKIP() << LocalPostgres::whyUnavailable();
        databaseUrl = postgres->freshDatabase();
        ASSERT_FALSE(databaseUrl.empty());
        LocalServerOptions options;
        options.database = databaseUrl;
        for (int i = 0; i < PROCESSES; ++i) servers.push_back(std::make_unique<LocalServer>(options));
        // Every process is running before the first is waited for, so their
        // migrations really meet.
        for (auto& server : servers) ASSERT_TRUE(server->spawn());
        for (auto& server : servers) ASSERT_TRUE(server->waitUntilUp()) << server->logText();
    }

    std::string databaseUrl;
    std::vector<std::unique_ptr<LocalServer>> servers;
};

TEST_F(SimultaneousStart, TheSchemaIsMigratedOnceAndEveryProcessServes) {
    auto db = server::Database::open(databaseUrl, 1);
    ASSERT_TRUE(db);
    server::SqlResult versions = db->run("SELECT version, COUNT(*) FROM schema_version GROUP BY version");
    ASSERT_TRUE(versions.ok) << versions.error;
    EXPECT_EQ(versions.rows.size(), static_cast<size_t>(server::Schema::CURRENT_VERSION));
    for (const auto& row : versions.rows) EXPECT_EQ(row.integer(1), 1) << "version " << row.integer(0);

    for (size_t i = 0; i < servers.size(); ++i) {
        GameClient player(servers[i]->port());
        EXPECT_EQ(errorOf(player.login("google", "starter" + std::to_string(i))), 0) << "process " << i;
    }
}

// Each once-only grant taken through the first process is refused by every
// other one: the clocks that decide them live in the database, not in a process.
TEST_F(SimultaneousStart, AGrantTakenOnOneProcessIsGoneOnTheOthers) {
    GameClient owner(servers[0]->port());
    ASSERT_EQ(errorOf(owner.login("google", "roamer")), 0);
    for (const char* grant : {"rift_recievedailygift", "rift_receivewheelfortunegift"}) {
        ASSERT_EQ(errorOf(owner.call(grant)), 0) << grant;
        const int gold = owner.call("rift_getuserinfo")["data"]["gold"].asInt();
        for (size_t i = 1; i < servers.size(); ++i) {
            GameClient elsewhere(servers[i]->port());
            elsewhere.session = owner.session; // a session made by another process
            EXPECT_EQ(errorOf(elsewhere.call("rift_getuserinfo")), 0) << "process " << i;
            EXPECT_NE(errorOf(elsewhere.call(grant)), 0) << grant << " a second time, on process " << i;
            EXPECT_EQ(elsewhere.call("rift_getuserinfo")["data"]["gold"].asInt(), gold);
        }
    }
}

} // namespace
} // namespace skyrift::test
