/*
 * Turns a parameter map into a signed form body, posts it to a server on this machine and parses
 * the JSON answer. The call overloads end in signedBody and post, while identityToken sends its
 * own unsigned request. login joins the two: it fetches a token, trades it for a session and
 * stores that, and later named calls send it along.
 */
#include "server/GameClient.h"

#include <httplib.h>

#include <memory>

#include "server/crypto/Digest.h"

namespace skyrift::test {

GameClient::GameClient(int port, std::string prefix, std::string suffix)
    : port(port), prefix(std::move(prefix)), suffix(std::move(suffix)) {}

std::string GameClient::pairs(const Params& params) {
    std::string text;
    // Params is a std::map, so b=2 inserted before a=1 still gives a=1&b=2; the signature depends
    // on this order.
    for (const auto& [key, value] : params)
        text += (text.empty() ? "" : "&") + key + "=" + value;
    return text;
}

std::string GameClient::signedBody(const Params& params) const {
    std::string text = pairs(params);
    return text + "&signature=" + server::Digest::md5Hex(prefix + text + suffix);
}

Json::Value GameClient::post(const std::string& body, int* status) const {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(10, 0);
    auto result = http.Post("/", body, "application/x-www-form-urlencoded");
    if (status) *status = result ? result->status : -1;
    Json::Value reply;
    if (!result) return reply;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string error;
    if (!reader->parse(result->body.data(), result->body.data() + result->body.size(), &reply, &error))
        return Json::Value();
    return reply;
}

Json::Value GameClient::call(const std::string& method, Params params) const {
    params["method"] = method;
    // login_social is what yields a session, so it goes out without one.
    if (method != "login_social") params["session"] = session;
    return call(params);
}

std::string GameClient::identityToken(const std::string& platform, const std::string& player) const {
    httplib::Client http("127.0.0.1", port);
    auto result = http.Post("/identity/token", "platform=" + platform + "&player=" + player,
                            "application/x-www-form-urlencoded");
    if (!result) return "";
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(result->body.data(), result->body.data() + result->body.size(), &reply, nullptr))
        return "";
    return reply.get("access_token", "").asString();
}

Json::Value GameClient::login(const std::string& platform, const std::string& player) {
    Json::Value reply = call({{"method", "login_social"},
                              {"account", platform},
                              {"access_token", identityToken(platform, player)}});
    // A reply without a session empties the stored one, so a failed login does not leave an
    // earlier session in use.
    session = reply["data"].get("session", "").asString();
    return reply;
}

int errorOf(const Json::Value& reply) {
    // isObject comes first because jsoncpp refuses a key lookup on arrays and strings.
    return reply.isObject() && reply["error"].isInt() ? reply["error"].asInt() : -1;
}

} // namespace skyrift::test
