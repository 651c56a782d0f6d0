// A hand-built client of the game API for the server's tests: signs parameter
// maps the way the game does (sorted pairs, nothing escaped, MD5 of prefix,
// pairs and suffix), posts them to a real server and reads the envelope.
#pragma once

#include <map>
#include <string>

#include <json/json.h>

namespace skyrift::test {

using Params = std::map<std::string, std::string>;

class GameClient {
public:
    GameClient(int port, std::string prefix = "test_prefix", std::string suffix = "test_suffix_");

    // "k=v&k=v" in key order.
    static std::string pairs(const Params& params);
    std::string signedBody(const Params& params) const;
    // Posts a raw body; the parsed reply (null when it was not JSON, with
    // `status` set to the HTTP status or -1 when nothing answered).
    Json::Value post(const std::string& body, int* status = nullptr) const;
    Json::Value call(const Params& params) const { return post(signedBody(params)); }
    // Adds "method" and this client's session.
    Json::Value call(const std::string& method, Params params = {}) const;

    // A token from the identity stand-in; empty on failure.
    std::string identityToken(const std::string& platform, const std::string& player) const;
    // Logs a player in through the stand-in and keeps the session; the login reply.
    Json::Value login(const std::string& platform, const std::string& player);

    std::string session;
    int port;

private:
    std::string prefix, suffix;
};

// A reply's error (-1 when the reply is not an envelope).
int errorOf(const Json::Value& reply);

} // namespace skyrift::test
