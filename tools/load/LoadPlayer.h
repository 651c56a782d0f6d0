// One simulated player of the load tool: logs in through the identity
// stand-in, then plays the game's request mix in a loop (user data, shop,
// buy, equip, upgrade, score, daily gift, wheel, news) until its deadline or
// its request budget runs out. Loopback only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace skyrift::load {

struct PlayerTally {
    // Milliseconds per request, in the order they were made.
    std::vector<double> latencies;
    // Requests that failed: no answer, not JSON, or an error no game rule explains.
    int64_t errors = 0;
    // Requests a game rule refused (not enough gold, already owned, gift taken ...), as expected.
    int64_t refusals = 0;
    std::string firstError;
    // The player's name at the identity stand-in ("google" accounts).
    std::string player;
    // Calls that move gold (one ledger row each, by its kind: "buy",
    // "upgrade", "daily gift", "wheel"): the ones the server acknowledged
    // as done, and the ones that got no answer (which may or may not have run).
    std::map<std::string, int64_t> acknowledged, unanswered;
};

struct PlayerPlan {
    int port = 0;
    std::string name;
    std::string prefix, suffix;
    std::chrono::steady_clock::time_point deadline;
    int64_t maxRequests = 100000;
    // The shortest honest time of level 1-1 with craft 1 and bullet type 1 at level 1.
    int honestTime = 60;
};

// Runs the player; safe to run many at once on their own threads.
PlayerTally playGame(const PlayerPlan& plan);
// Requests GET /health until the deadline: the same HTTP library with no game behind it.
PlayerTally hitTrivialEndpoint(const PlayerPlan& plan);
// Logs in, then every 20 ms opens a new connection for one game call (the
// news): what a player arriving now waits for.
PlayerTally probeFreshCalls(const PlayerPlan& plan);

} // namespace skyrift::load
