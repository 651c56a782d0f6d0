// What the server answers to one complete HTTP request: the game API's POST
// endpoint, the health check and, when the identity stand-in is on, its token
// and avatar routes. No sockets here: it runs on a worker thread with the
// request already read, and its answer is written back by the connection.
#pragma once

#include <string>

namespace skyrift::server {

class AccessLog;
class GameApi;
class StandInIdentity;

struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

class HttpRoutes {
public:
    // `identity` may be null: the stand-in's routes are then not served.
    HttpRoutes(GameApi& api, StandInIdentity* identity, AccessLog& log, std::string apiPath)
        : api(api), identity(identity), log(log), apiPath(std::move(apiPath)) {}

    // `target` is the request line's target, query and all.
    HttpAnswer answer(const std::string& method, const std::string& target, const std::string& body) const;

private:
    HttpAnswer apiCall(const std::string& body) const;
    HttpAnswer identityToken(const std::string& body) const;
    HttpAnswer avatar(const std::string& path) const;

    GameApi& api;
    StandInIdentity* identity;
    AccessLog& log;
    std::string apiPath;
};

} // namespace skyrift::server
