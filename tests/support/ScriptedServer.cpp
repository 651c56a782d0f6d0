// The scripted game server of the connection tests.
#include "support/ScriptedServer.h"

namespace kt_game_skyrift::test {

using e2d::test::LoopbackHttpServer;

// http_ is declared last, so mutex_ and script_ exist before its threads can call replyFor(), and
// they outlive those threads on destruction.
ScriptedServer::ScriptedServer()
    : http_([this](const LoopbackHttpServer::Request& r) { return replyFor(r); }) {}

std::string ScriptedServer::url() const {
    return http_.url("/");
}

// A second script for the same method replaces the first, and the reply repeats until then.
void ScriptedServer::script(const std::string& method, const std::string& body, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    script_[method] = reply;
}

std::vector<std::string> ScriptedServer::bodies() const {
    std::vector<std::string> bodies;
    for (const LoopbackHttpServer::Request& request : http_.requests())
        bodies.push_back(request.body);
    return bodies;
}

// Values come back as sent, without percent-decoding. In "a=1&method=login" the first pair fails
// the test, start becomes 4, and the second pair yields "login".
std::string ScriptedServer::param(const std::string& body, const std::string& key) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (pair.compare(0, key.size() + 1, key + "=") == 0) return pair.substr(key.size() + 1);
        start = end + 1;
    }
    return "";
}

LoopbackHttpServer::Reply ScriptedServer::replyFor(const LoopbackHttpServer::Request& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A body without the parameter looks up "", so a reply scripted for "" would answer it.
    auto it = script_.find(param(request.body, "method"));
    if (it != script_.end()) return it->second;
    LoopbackHttpServer::Reply fallback;
    fallback.body = R"({"error":0})";
    return fallback;
}

} // namespace kt_game_skyrift::test
