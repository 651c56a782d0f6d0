// ScriptedServer: a tiny HTTP server on a loopback port that answers each
// POST with the canned reply scripted for the request's "method" parameter
// (200 and {"error":0} when nothing is scripted), and records every body it
// received. One thread per connection; nothing listens beyond 127.0.0.1.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kt_game_skyrift::test {

class ScriptedServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "{\"error\":0}";
    };

    ScriptedServer();
    ~ScriptedServer();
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
    void acceptLoop();
    void serve(int fd);
    Reply replyFor(const std::string& body);

    int listenFd_ = -1;
    int port_ = 0;
    bool stopping_ = false;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, Reply> script_;
    std::vector<std::string> bodies_;
};

} // namespace kt_game_skyrift::test
