// The game API behind the one POST endpoint: checks a request in order (well
// formed, signed, a known method, its parameters, "send_time" inside the
// window, a live session) and hands it to its call. A refused request changes
// nothing.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "server/api/ApiReply.h"
#include "server/api/ServerContext.h"
#include "server/api/SessionCache.h"

namespace skyrift::server {

struct ApiOutcome {
    std::string body;
    // The method for the access log: a known method's name, else "-".
    std::string method;
    int error = OK;
};

class GameApi {
public:
    explicit GameApi(ServerContext& context) : context(context) {}
    ApiOutcome handle(const std::string& body);

private:
    ApiReply answer(const std::string& body, std::string& method);
    // The account of a live session; nullopt for an unknown or expired one.
    std::optional<int64_t> sessionAccount(const std::string& session, int64_t now);
    void tidyNow(int64_t now);

    ServerContext& context;
    SessionCache sessions;
    std::atomic<unsigned> handled{0};
};

} // namespace skyrift::server
