// The HTTP side: the game API's POST endpoint, a health check, and (when it
// is switched on) the identity stand-in's token and avatar routes, on
// cpp-httplib with bounded bodies, read and write time-outs and a fixed pool
// of worker threads. Depends on: cpp-httplib.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace skyrift::server {

class AccessLog;
class GameApi;
class StandInIdentity;

struct HttpSettings {
    std::string address = "127.0.0.1";
    int port = 8787;
    int threads = 8;
    std::string apiPath = "/";
};

class GameHttpServer {
public:
    // `identity` may be null: the stand-in's routes are then not served.
    GameHttpServer(GameApi& api, StandInIdentity* identity, AccessLog& log, HttpSettings settings);
    ~GameHttpServer();

    // Binds the address; the bound port (useful with port 0), or -1 with a log line.
    int bind();
    // Serves until stop() is called from another thread or a signal handler.
    bool serve();
    void stop();

private:
    void addApiRoute();
    void addIdentityRoutes();

    GameApi& api;
    StandInIdentity* identity;
    AccessLog& log;
    HttpSettings settings;
    std::unique_ptr<httplib::Server> http;
};

} // namespace skyrift::server
