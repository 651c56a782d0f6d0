// One simulated player of the load tool: logs in through the identity stand-in, then plays the
// game's request mix in a loop (user data, shop, buy, equip, upgrade, score, daily gift, wheel,
// news) until ...
#include "tools/load/LoadPlayer.h"

#include <httplib.h>
#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <thread>

#include "server/crypto/Digest.h"

namespace skyrift::load {

namespace {

using Clock = std::chrono::steady_clock;
using Params = std::map<std::string, std::string>;

// Game rules that refuse a request in the normal course of play.
// The store's and rewards' refusals, a score that does not fit in the time since the last, and
// a replayed request: a player of this tool sends its scores faster than one a second, and two of
// them in one second of send_time are the same signed text, which the server refuses once seen.
bool expectedRefusal(int error) {
    return error == 4 || (error >= 20 && error <= 31) || error == 44;
}

// The ledger kind of a call that moves gold once when it succeeds; "" for any other.
std::string ledgerKind(const std::string& method) {
    static const std::map<std::string, std::string> kinds = {{"rift_buyitem", "buy"},
                                                             {"rift_upgradeitem", "upgrade"},
                                                             {"rift_recievedailygift", "daily gift"},
                                                             {"rift_receivewheelfortunegift", "wheel"}};
    auto it = kinds.find(method);
    return it == kinds.end() ? "" : it->second;
}

class Session {
public:
    Session(const PlayerPlan& plan, PlayerTally& tally)
        : plan(plan), tally(tally), http(connect(plan.port)) {
        tally.player = plan.name;
    }

    bool more() const { return Clock::now() < plan.deadline && count < plan.maxRequests; }

    // The next call opens a connection of its own.
    void reconnect() { http = connect(plan.port); }

    static std::unique_ptr<httplib::Client> connect(int port) {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_connection_timeout(10, 0);
        client->set_read_timeout(10, 0);
        return client;
    }

    // Posts one signed call; its reply's "data", or null on a failure (counted).
    Json::Value call(const std::string& method, Params params, bool wantData = false) {
        params["method"] = method;
        if (method != "login_social") params["session"] = session;
        std::string text;
        for (const auto& [key, value] : params)
            text += (text.empty() ? "" : "&") + key + "=" + value;
        std::string body = text + "&signature=" + server::Digest::md5Hex(plan.prefix + text + plan.suffix);
        Json::Value reply = timed([&] { return http->Post("/", body, "application/x-www-form-urlencoded"); },
                                  method, wantData);
        const std::string kind = ledgerKind(method);
        if (reply.isNull()) {
            if (!kind.empty()) ++tally.unanswered[kind];
            return reply;
        }
        int error = reply["error"].asInt();
        if (error == 0 && !kind.empty()) ++tally.acknowledged[kind];
        if (error == 0) return reply["data"];
        if (expectedRefusal(error))
            ++tally.refusals;
        else
            fail(method + ": error " + std::to_string(error) + " " + reply["message"].asString());
        return Json::Value();
    }

    bool login() {
        Json::Value token = timed(
            [&] {
                return http->Post("/identity/token", "platform=google&player=" + plan.name,
                                 "application/x-www-form-urlencoded");
            },
            "identity token");
        if (token.isNull()) return false;
        Json::Value data =
            call("login_social", {{"account", "google"}, {"access_token", token["access_token"].asString()}},
                 true);
        session = data["session"].asString();
        return !session.empty();
    }

    void fail(const std::string& what) {
        // The old count is tested, so only the first failure keeps its text.
        if (tally.errors++ == 0) tally.firstError = what;
    }

    // Most replies are read only for their error, found without parsing the whole
    // reply: the load tool shares the machine with the server it measures.
    static bool quickError(const std::string& body, int& error) {
        static const std::string mark = ",\"error\":";
        // Searching from the end skips an earlier "error" nested in the data. The number must be
        // followed by a comma: {"data":null,"error":21,"message":"x"} gives 21. Other shapes
        // return false and go to the full parser.
        size_t at = body.rfind(mark);
        if (body.empty() || body.front() != '{' || body.back() != '}' || at == std::string::npos)
            return false;
        char* end = nullptr;
        error = static_cast<int>(std::strtol(body.c_str() + at + mark.size(), &end, 10));
        return end && *end == ',';
    }

    template <typename Send> Json::Value timed(Send send, const std::string& what, bool wantData = true) {
        ++count;
        auto start = Clock::now();
        auto result = send();
        // Recorded before the result is checked, so failed requests count in the latencies too,
        // while parsing time stays out.
        tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) {
            fail(what + ": " +
                 (result ? "status " + std::to_string(result->status) : httplib::to_string(result.error())));
            return Json::Value();
        }
        Json::Value reply;
        int error = 0;
        // An unexpected error code takes the full parse, because call quotes the reply's message
        // in its failure text.
        if (!wantData && quickError(result->body, error) && (error == 0 || expectedRefusal(error))) {
            reply["error"] = error;
            return reply;
        }
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(result->body.data(), result->body.data() + result->body.size(), &reply, nullptr) ||
            !reply.isObject()) {
            fail(what + ": the reply is not a JSON object");
            return Json::Value();
        }
        return reply;
    }

    const PlayerPlan& plan;
    PlayerTally& tally;
    std::unique_ptr<httplib::Client> http;
    std::string session;
    int64_t count = 0;
};

Params item(int type, int id) {
    return {{"itemType", std::to_string(type)}, {"itemId", std::to_string(id)}};
}

// One round of the mix; `round` varies the items and the score time.
void playRound(Session& s, int round) {
    s.call("rift_getuserinfo", {});
    s.call("rift_getshopitem", {});
    // The type alternates each round and the id moves on every second one: (1,1), (2,1), (1,2),
    // (2,2) and so on, repeating after eight rounds.
    const int type = 1 + round % 2, id = 1 + (round / 2) % 4;
    s.call("rift_buyitem", item(type, id));
    s.call("rift_upgradeitem", item(type, 1));
    // The added 0 to 89 seconds keep the time from falling below honestTime.
    s.call("rift_sendscore", {{"galaxyId", "1"},
                              {"levelId", "1"},
                              {"time", std::to_string(s.plan.honestTime + round % 90)},
                              {"send_time", std::to_string(std::time(nullptr))}});
    s.call("rift_getdailygift", {});
    s.call("rift_recievedailygift", {});
    s.call("rift_getwheelfortunegift", {});
    s.call("rift_receivewheelfortunegift", {});
    s.call("rift_getnews", {});
}

} // namespace

PlayerTally playGame(const PlayerPlan& plan) {
    PlayerTally tally;
    Session s(plan, tally);
    if (!s.login()) {
        // Skipped when a request already failed, so that cause stays the first error.
        if (tally.errors == 0) s.fail("login: the reply carried no session");
        return tally;
    }
    // The starting gold buys the first craft and bullet type; flying them makes scores count.
    for (int type : {1, 2}) {
        s.call("rift_buyitem", item(type, 1));
        s.call("rift_equipitem", item(type, 1));
    }
    // Limits are checked between rounds, and a round makes ten requests. With maxRequests at 100,
    // login and setup use 6, so the tenth round still starts at 96 and ends at 106.
    for (int round = 0; s.more(); ++round)
        playRound(s, round);
    return tally;
}

PlayerTally probeFreshCalls(const PlayerPlan& plan) {
    PlayerTally tally;
    Session s(plan, tally);
    if (!s.login()) {
        if (tally.errors == 0) s.fail("probe login: the reply carried no session");
        return tally;
    }
    tally.latencies.clear();
    while (s.more()) {
        s.reconnect();
        s.call("rift_getnews", {});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return tally;
}

PlayerTally hitTrivialEndpoint(const PlayerPlan& plan) {
    PlayerTally tally;
    Session s(plan, tally);
    while (s.more()) {
        auto start = Clock::now();
        auto result = s.http->Get("/health");
        ++s.count;
        tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200 || result->body != "ok") s.fail("trivial endpoint");
    }
    return tally;
}

} // namespace skyrift::load
