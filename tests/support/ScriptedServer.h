// ScriptedServer: a stand-in game server for the connection tests, on the
// shared loopback HTTP server. Each POST is answered with the reply scripted
// for the request's "method" parameter (200 and {"error":0} when nothing is
// scripted), and every body received is kept.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace kt_game_skyrift::test {

class ScriptedServer {
public:
    ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string url() const;
    void script(const std::string& method, const std::string& body, int status = 200);
    // Every request body received so far, in arrival order.
    std::vector<std::string> bodies() const;

    // The value of one parameter of a received body ("" when absent).
    static std::string param(const std::string& body, const std::string& key);

private:
    e2d::test::LoopbackHttpServer::Reply replyFor(const e2d::test::LoopbackHttpServer::Request& request);

    mutable std::mutex mutex_;
    std::map<std::string, e2d::test::LoopbackHttpServer::Reply> script_;
    e2d::test::LoopbackHttpServer http_;
};

} // namespace kt_game_skyrift::test
