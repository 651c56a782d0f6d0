// skyrift_cluster_races: the races a player could try against several server
// processes at once, fired 32 calls at the same instant through one address
// (a balancer spreading them over its processes): the daily gift, the wheel
// spin, buying one item, upgrading with the gold for one level, claiming one
// win re-signed 32 ways, and one signed score sent 32 times. Each race must
// end with one success, every other call refused by the rule it broke, the
// gold moved once; the shared database's ledger must stay consistent.
// Exit status: 0 all held, 1 a race did not hold, 2 a command line it cannot use.
// Depends on: the tests' game client (cpp-httplib, jsoncpp) and the server's
// store and content readers.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "server/GameClient.h"
#include "server/api/ErrorCode.h"
#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"

using namespace skyrift;
using test::errorOf;
using test::GameClient;
using test::Params;

namespace {

constexpr int AT_ONCE = 32;

struct Settings {
    int port = 0;
    std::string database, prefix = "load_prefix", suffix = "load_suffix_", tag;
};

// What 32 calls at once came back with: error code -> how many.
using Outcome = std::map<int, int>;

// Runs `call(t)` on 32 threads released together; each thread's client talks to `port`.
Outcome atOnce(const std::function<int(int)>& call) {
    std::atomic<bool> go{false};
    std::vector<int> errors(AT_ONCE, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < AT_ONCE; ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            errors[static_cast<size_t>(t)] = call(t);
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    Outcome outcome;
    for (int error : errors)
        ++outcome[error];
    return outcome;
}

std::string describe(const Outcome& outcome) {
    std::string text;
    for (const auto& [error, count] : outcome)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + "x error " + std::to_string(error);
    return text;
}

class Races {
public:
    Races(Settings s, const server::GameContent& content) : s(std::move(s)), content(content) {}

    bool runAll() {
        bool held = true;
        held &= race("daily gift", &Races::dailyGift);
        held &= race("wheel spin", &Races::wheelSpin);
        held &= race("purchase", &Races::purchase);
        held &= race("upgrade", &Races::upgrade);
        held &= race("win farming", &Races::winFarming);
        held &= race("replayed signature", &Races::replayedSignature);
        return held;
    }

private:
    using Race = bool (Races::*)(const std::string& name);

    bool race(const char* what, Race run) {
        // The player's name goes into a form unescaped: no spaces.
        std::string name = s.tag + what;
        std::replace(name.begin(), name.end(), ' ', '_');
        const bool held = (this->*run)(name);
        std::printf("race %-20s %s\n", what, held ? "held" : "DID NOT HOLD");
        return held;
    }

    GameClient client() const { return GameClient(s.port, s.prefix, s.suffix); }

    GameClient player(const std::string& name) const {
        GameClient p = client();
        if (errorOf(p.login("google", name)) != 0) std::printf("  %s: the login failed\n", name.c_str());
        return p;
    }

    // A client that shares `owner`'s session: a call of the same player on a connection of its own.
    GameClient sameSession(const GameClient& owner) const {
        GameClient mine = client();
        mine.session = owner.session;
        return mine;
    }

    static long gold(const GameClient& p) { return p.call("rift_getuserinfo")["data"]["gold"].asInt64(); }

    // Exactly one call succeeded and every other was refused with one of `refusals`.
    static bool oneSuccess(const Outcome& outcome, std::set<int> refusals) {
        bool held = outcome.count(0) && outcome.at(0) == 1;
        for (const auto& [error, count] : outcome)
            held &= error == 0 || refusals.count(error) > 0;
        std::printf("  %s\n", describe(outcome).c_str());
        return held;
    }

    static bool expectGold(long seen, long wanted) {
        if (seen != wanted) std::printf("  gold %ld, should be %ld\n", seen, wanted);
        return seen == wanted;
    }

    // A new account whose guest progress brings `gold`.
    GameClient withGold(const std::string& name, long gold) const {
        GameClient p = player(name);
        Params upload = {{"firstLogin", "0"}, {"gold", std::to_string(gold)},
                         {"craftId", "0"},    {"bulletId", "0"},
                         {"galaxyId", "1"},   {"galaxyLevels", "1:0"},
                         {"scores", ""},      {"craftLevels", ""},
                         {"bulletLevel", ""}, {"send_time", std::to_string(std::time(nullptr))}};
        if (errorOf(p.call("rift_syncData", upload)) != 0) std::printf("  %s: the guest upload failed\n", name.c_str());
        return p;
    }

    bool dailyGift(const std::string& name) {
        GameClient owner = player(name);
        const long before = gold(owner);
        Outcome outcome = atOnce([&](int) { return errorOf(sameSession(owner).call("rift_recievedailygift")); });
        const bool paid = gold(owner) > before;
        if (!paid) std::printf("  no gift paid\n");
        return oneSuccess(outcome, {server::GIFT_ALREADY_TAKEN}) && paid;
    }

    bool wheelSpin(const std::string& name) {
        GameClient owner = player(name);
        Outcome outcome =
            atOnce([&](int) { return errorOf(sameSession(owner).call("rift_receivewheelfortunegift")); });
        return oneSuccess(outcome, {server::WHEEL_NOT_READY});
    }

    // The first craft with a price and an upgrade that costs gold.
    const server::ItemStats* priced(int* id) const {
        for (int candidate = 1; candidate < 64; ++candidate) {
            const server::ItemStats* stats = content.item(1, candidate);
            if (stats && stats->price > 0 && !stats->upgPrice.empty() && stats->upgPrice[0] > 0) {
                *id = candidate;
                return stats;
            }
        }
        return nullptr;
    }

    Params itemParams(int id) const { return {{"itemType", "1"}, {"itemId", std::to_string(id)}}; }

    bool purchase(const std::string& name) {
        int id = 0;
        const server::ItemStats* stats = priced(&id);
        if (!stats) return false;
        // Gold for several of it: only owning it already may stop the others.
        GameClient owner = withGold(name, 4L * stats->price);
        const long before = gold(owner);
        Outcome outcome =
            atOnce([&](int) { return errorOf(sameSession(owner).call("rift_buyitem", itemParams(id))); });
        return oneSuccess(outcome, {server::ALREADY_OWNED}) && expectGold(gold(owner), before - stats->price);
    }

    bool upgrade(const std::string& name) {
        int id = 0;
        const server::ItemStats* stats = priced(&id);
        if (!stats) return false;
        // After the purchase, the gold of exactly one upgrade.
        GameClient owner = withGold(name, stats->price + stats->upgPrice[0]);
        if (errorOf(owner.call("rift_buyitem", itemParams(id))) != 0) return false;
        Outcome outcome =
            atOnce([&](int) { return errorOf(sameSession(owner).call("rift_upgradeitem", itemParams(id))); });
        return oneSuccess(outcome, {server::NOT_ENOUGH_GOLD, server::TOP_LEVEL}) && expectGold(gold(owner), 0);
    }

    // A player flying craft 1 and bullet type 1, and the time of a win of level 1-1 they may claim.
    int equipped(const GameClient& owner) const {
        for (const char* type : {"1", "2"}) {
            owner.call("rift_buyitem", {{"itemType", type}, {"itemId", "1"}});
            owner.call("rift_equipitem", {{"itemType", type}, {"itemId", "1"}});
        }
        const server::LevelStats* level = content.level(1, 1);
        const int floor = server::ScoreJudge::fastestClearSeconds(*content.item(1, 1), 1, *content.item(2, 1), 1,
                                                                  content.bossHP(level->bossId));
        return std::max(floor, level->timeStar[1] - 3);
    }

    static Params win(int time, long sendTime) {
        return {{"method", "rift_sendscore"},
                {"galaxyId", "1"},
                {"levelId", "1"},
                {"time", std::to_string(time)},
                {"send_time", std::to_string(sendTime)}};
    }

    bool winFarming(const std::string& name) {
        GameClient owner = player(name);
        const int time = equipped(owner);
        const long now = static_cast<long>(std::time(nullptr)), before = gold(owner);
        // Each claim signed afresh with a device time of its own, as a forger would.
        Outcome outcome = atOnce([&](int t) {
            Params params = win(time, now - t);
            params["session"] = owner.session;
            return errorOf(owner.call(params));
        });
        const bool paid = gold(owner) > before;
        if (!paid) std::printf("  the win was not paid\n");
        return oneSuccess(outcome, {server::PLAY_DOES_NOT_FIT}) && paid;
    }

    bool replayedSignature(const std::string& name) {
        GameClient owner = player(name);
        const int time = equipped(owner);
        Params params = win(time, static_cast<long>(std::time(nullptr)));
        params["session"] = owner.session;
        const std::string body = owner.signedBody(params);
        const long before = gold(owner);
        Outcome outcome = atOnce([&](int) { return errorOf(owner.post(body)); });
        const bool paid = gold(owner) > before;
        if (!paid) std::printf("  the score was not paid\n");
        return oneSuccess(outcome, {server::REPLAYED_REQUEST, server::PLAY_DOES_NOT_FIT}) && paid;
    }

    Settings s;
    const server::GameContent& content;
};

bool ledgerIsConsistent(const std::string& url) {
    auto db = server::Database::open(url, 1);
    if (!db) return false;
    server::LedgerReport ledger;
    db->read([&](server::SqlConnection& c) { ledger = server::LedgerStore::check(c); });
    std::printf("ledger: %lld accounts, %lld rows, %lld off their ledger, %lld broken balances, %lld below zero\n",
                static_cast<long long>(ledger.accounts), static_cast<long long>(ledger.rows),
                static_cast<long long>(ledger.mismatchedAccounts), static_cast<long long>(ledger.brokenRows),
                static_cast<long long>(ledger.negativeAccounts));
    return ledger.consistent();
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    CLI::App app{"skyrift_cluster_races: 32 calls at once of one player, through one address, for each race"};
    app.add_option("--target-port", s.port, "the balancer (or a server) on 127.0.0.1:PORT")
        ->required()
        ->check(CLI::Range(1, 65535));
    app.add_option("--db", s.database, "the database the processes share, for the ledger check")->required();
    app.add_option("--prefix", s.prefix, "the signature prefix (default load_prefix)");
    app.add_option("--suffix", s.suffix, "the signature suffix (default load_suffix_)");
    app.add_option("--tag", s.tag, "put in front of the players' names, so that runs on one database differ");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    auto content = server::GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    if (!content || !content->level(1, 1) || !content->item(1, 1) || !content->item(2, 1)) {
        std::fprintf(stderr, "skyrift_cluster_races: the content has no level 1-1 with craft 1 and bullet type 1\n");
        return 1;
    }
    Races races(s, *content);
    const bool held = races.runAll();
    const bool ledger = ledgerIsConsistent(s.database);
    return held && ledger ? 0 : 1;
}
