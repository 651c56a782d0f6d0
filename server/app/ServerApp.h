// The server put together from its options: content, reward tables, database,
// identity provider, the game API and its HTTP endpoint.
#pragma once

#include <memory>
#include <string>

#include "server/app/ServerOptions.h"

namespace skyrift::server {

class AccessLog;
class Database;
class GameApi;
class GameContent;
class GameHttpServer;
class IdentityVerifier;
class MetricsEndpoint;
class StandInIdentity;
struct RewardTable;
struct ServerContext;

class ServerApp {
public:
    explicit ServerApp(ServerOptions options);
    ~ServerApp();

    // Loads and opens everything; false with a log line naming what failed.
    [[nodiscard]] bool open();
    // Binds, writes the port file, serves until stop(); the exit status.
    int serve();
    void stop();

    Database& database() { return *db; }
    const ServerOptions& settings() const { return options; }

private:
    std::string identityUrl(int port) const;

    ServerOptions options;
    std::unique_ptr<GameContent> content;
    std::unique_ptr<RewardTable> rewards;
    std::unique_ptr<Database> db;
    std::unique_ptr<StandInIdentity> standIn;
    std::unique_ptr<IdentityVerifier> noProvider;
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<GameApi> api;
    std::unique_ptr<AccessLog> accessLog;
    std::unique_ptr<GameHttpServer> http;
    std::unique_ptr<MetricsEndpoint> metrics;
};

} // namespace skyrift::server
