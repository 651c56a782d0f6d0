/*
 * Gives each parameterised test a running server and an address for its database. SetUp picks the
 * database, starts the server on it and then keeps the address the server reports, which
 * snapshot() and startSibling() reuse so that they all see the same data.
 */
#include "server/ServerFixture.h"

#include "server/DatabaseSnapshot.h"
#include "server/LocalPostgres.h"

namespace skyrift::test {

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void ServerFixture::SetUp() {
    LocalServerOptions options;
    if (GetParam() == Backend::Postgres) {
        LocalPostgres* postgres = LocalPostgres::shared();
        // The skip returns from SetUp and the test body does not run, so server stays null here.
        if (!postgres) GTEST_SKIP() << LocalPostgres::whyUnavailable();
        databaseUrl = postgres->freshDatabase();
        ASSERT_FALSE(databaseUrl.empty()) << "could not create a database in the test PostgreSQL cluster";
        options.database = databaseUrl;
    }
    server = std::make_unique<LocalServer>(options);
    ASSERT_TRUE(server->start()) << server->logText();
    databaseUrl = server->databaseUrl();
}

std::unique_ptr<LocalServer> ServerFixture::startSibling(long clockOffsetSeconds,
                                                         std::vector<std::string> extraArgs) {
    LocalServerOptions options;
    options.database = databaseUrl;
    options.clockOffsetSeconds = clockOffsetSeconds;
    options.extraArgs = std::move(extraArgs);
    auto sibling = std::make_unique<LocalServer>(options);
    // EXPECT, not ASSERT: gtest's ASSERT macros return void and cannot be used in a function with
    // a result.
    EXPECT_TRUE(sibling->start()) << sibling->logText();
    return sibling;
}

GameClient ServerFixture::loggedIn(const std::string& player, const std::string& platform) const {
    GameClient c = client();
    Json::Value reply = c.login(platform, player);
    EXPECT_EQ(errorOf(reply), 0) << reply.toStyledString();
    return c;
}

std::string ServerFixture::snapshot() const {
    return databaseSnapshot(databaseUrl);
}

} // namespace skyrift::test
