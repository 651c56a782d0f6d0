// skyrift_load: plays N simulated players against a real skyrift-server on
// 127.0.0.1 for a set time and reports requests per second, p50 and p99
// latency, errors and the gold-ledger check; before and after, it measures the
// same server's trivial health endpoint with the same number of clients, so the
// figures come from one run on one machine. Loopback only, bounded in
// time and in requests per player.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <future>
#include <thread>

#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"
#include "support/LocalServer.h"
#include "tools/load/LoadReport.h"

using namespace skyrift;

namespace {

struct Settings {
    int players = 200;
    int seconds = 60;
    int trivialSeconds = 15;
    int serverThreads = 16;
    long long maxRequests = 1000000;
    std::string database;
};

using PlayerRun = load::PlayerTally (*)(const load::PlayerPlan&);

load::PhaseFigures runPhase(const Settings& s, int port, int seconds, PlayerRun run, int honestTime,
                            const char* tag) {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::future<load::PlayerTally>> players;
    for (int p = 0; p < s.players; ++p) {
        load::PlayerPlan plan{port,           std::string(tag) + std::to_string(p),  "load_prefix",
                              "load_suffix_", start + std::chrono::seconds(seconds), s.maxRequests,
                              honestTime};
        players.push_back(std::async(std::launch::async, run, plan));
    }
    std::vector<load::PlayerTally> tallies;
    for (auto& player : players)
        tallies.push_back(player.get());
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return load::PhaseFigures::of(tallies, elapsed);
}

int honestTimeOfFirstLevel(const std::string& contentFolder) {
    auto content = server::GameContent::load(contentFolder);
    if (!content || !content->level(1, 1) || !content->item(1, 1) || !content->item(2, 1)) return -1;
    return server::ScoreJudge::fastestClearSeconds(*content->item(1, 1), 1, *content->item(2, 1), 1,
                                                   content->bossHP(content->level(1, 1)->bossId));
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    CLI::App app{"skyrift_load: simulated players against a local skyrift-server"};
    app.add_option("--players", s.players, "simulated players at once (default 200)")
        ->check(CLI::Range(1, 2000));
    app.add_option("--seconds", s.seconds, "length of the game phase (default 60)")
        ->check(CLI::Range(1, 3600));
    app.add_option("--trivial-seconds", s.trivialSeconds, "length of the trivial-endpoint phase (default 15)")
        ->check(CLI::Range(1, 600));
    app.add_option("--server-threads", s.serverThreads, "the server's worker threads (default 16)")
        ->check(CLI::Range(1, 256));
    app.add_option("--max-requests", s.maxRequests, "request budget per player (default 1000000)");
    app.add_option("--db", s.database,
                   "postgresql://... to load a PostgreSQL database (default: a fresh SQLite)");
    // Exit statuses as every executable of the game: 0 a clean run, 1 a run
    // that failed (errors, an inconsistent ledger), 2 a command line it cannot use.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("skyrift_load: ") + error.what() + " (see --help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    test::LocalServerOptions options;
    options.signaturePrefix = "load_prefix";
    options.signatureSuffix = "load_suffix_";
    options.database = s.database;
    options.extraArgs = {"--threads", std::to_string(s.serverThreads), "--access-log", "/dev/null"};
    test::LocalServer localServer(options);
    if (!localServer.start()) return 1;
    const int honest = honestTimeOfFirstLevel(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    if (honest < 0) {
        std::fprintf(stderr, "skyrift_load: the content has no level 1-1 with craft 1 and bullet type 1\n");
        return 1;
    }
    std::printf("skyrift_load: %d players, server on 127.0.0.1:%d with %d threads, %s\n", s.players,
                localServer.port(), s.serverThreads, s.database.empty() ? "SQLite" : "PostgreSQL");
    // The trivial endpoint is measured before and after the game, so that a
    // machine whose load drifts during the run weighs on both figures alike.
    load::PhaseFigures before =
        runPhase(s, localServer.port(), s.trivialSeconds, &load::hitTrivialEndpoint, honest, "t");
    std::printf("%s\n", before.line("trivial").c_str());
    load::PhaseFigures game = runPhase(s, localServer.port(), s.seconds, &load::playGame, honest, "p");
    std::printf("%s\n", game.line("game").c_str());
    load::PhaseFigures after =
        runPhase(s, localServer.port(), s.trivialSeconds, &load::hitTrivialEndpoint, honest, "u");
    std::printf("%s\n", after.line("trivial").c_str());
    load::PhaseFigures trivial = before;
    trivial.perSecond = (before.perSecond + after.perSecond) / 2;
    trivial.errors += after.errors;
    if (trivial.firstError.empty()) trivial.firstError = after.firstError;
    if (!game.firstError.empty() || !trivial.firstError.empty())
        std::printf("first error: %s\n",
                    (game.firstError.empty() ? trivial.firstError : game.firstError).c_str());
    localServer.stop();
    if (game.errors + trivial.errors > 0)
        std::printf("the server's log:\n%s\n", localServer.logText().c_str());

    server::LedgerReport ledger;
    auto db = server::Database::open(localServer.databaseUrl(), 1);
    if (db) db->read([&](server::SqlConnection& c) { ledger = server::LedgerStore::check(c); });
    std::printf(
        "ledger: %lld accounts, %lld rows, %lld accounts off their ledger, %lld broken balances, %lld below"
        " zero: %s\n",
        static_cast<long long>(ledger.accounts), static_cast<long long>(ledger.rows),
        static_cast<long long>(ledger.mismatchedAccounts), static_cast<long long>(ledger.brokenRows),
        static_cast<long long>(ledger.negativeAccounts),
        db && ledger.consistent() ? "consistent" : "INCONSISTENT");
    const double share = trivial.perSecond > 0 ? game.perSecond / trivial.perSecond : 0;
    std::printf("game throughput is %.0f%% of the trivial endpoint's (%.0f requests/s, the mean of both"
                " measurements)\n",
                100 * share, trivial.perSecond);
    return game.errors == 0 && trivial.errors == 0 && db && ledger.consistent() ? 0 : 1;
}
