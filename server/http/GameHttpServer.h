// The HTTP side: an event-driven server on Boost.Beast (Asio) whose few I/O
// threads hold every connection, idle or trickling, while the requests
// themselves are answered on a fixed pool of worker threads. It serves the
// game API's POST endpoint, a health check and (when it is switched on) the
// identity stand-in's token and avatar routes.
// Depends on: Boost.Beast (Asio).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/http/HttpLimits.h"

namespace skyrift::server {

class AccessLog;
class GameApi;
class StandInIdentity;

struct HttpSettings {
    std::string address = "127.0.0.1";
    int port = 8787;
    int threads = 8;
    std::string apiPath = "/";
    HttpLimits limits;
};

class GameHttpServer {
public:
    // `identity` may be null: the stand-in's routes are then not served.
    GameHttpServer(GameApi& api, StandInIdentity* identity, AccessLog& log, HttpSettings settings);
    ~GameHttpServer();
    GameHttpServer(const GameHttpServer&) = delete;
    GameHttpServer& operator=(const GameHttpServer&) = delete;

    // Binds the address; the bound port (useful with port 0), or -1 with a log line.
    int bind();
    // Serves until stop() is called from another thread.
    bool serve();
    void stop();

private:
    struct Engine;
    void accept();

    HttpSettings settings;
    std::unique_ptr<Engine> engine;
};

} // namespace skyrift::server
