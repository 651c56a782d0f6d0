// A real server per test, on SQLite (a fresh file) or on PostgreSQL (a fresh
// database in the cluster LocalPostgres runs for the whole suite).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/GameClient.h"
#include "support/LocalServer.h"

namespace skyrift::test {

enum class Backend { Sqlite, Postgres };

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

class ServerFixture : public ::testing::TestWithParam<Backend> {
public:
    void SetUp() override;

    // Another server process on the same database, with its own clock offset.
    std::unique_ptr<LocalServer> startSibling(long clockOffsetSeconds,
                                              std::vector<std::string> extraArgs = {});
    GameClient client() const { return GameClient(server->port()); }
    GameClient loggedIn(const std::string& player, const std::string& platform = "google") const;
    std::string snapshot() const;

    std::string databaseUrl;
    std::unique_ptr<LocalServer> server;
};

// The two backends every server suite runs on.
#define SKYRIFT_ON_EVERY_BACKEND(Suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres),         \
                             backendName)

} // namespace skyrift::test
