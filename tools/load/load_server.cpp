// skyrift_load: plays N simulated players against a real skyrift-server on
// 127.0.0.1 for a set time and reports requests per second, p50 and p99
// latency, errors and the gold-ledger check; before and after, it measures the
// same server's trivial health endpoint with the same number of clients, so the
// figures come from one run on one machine. Each worker-thread count asked for
// is run on its own server, and with --idle/--slow once more with that many
// idle and trickling connections held open beside the players, while a probe
// times what a fresh connection's game call waits for. Loopback only, bounded
// in time and in requests per player.
#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <cstdio>
#include <future>
#include <optional>
#include <thread>

#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"
#include "support/LocalServer.h"
#include "tools/load/AcknowledgedCalls.h"
#include "tools/load/HeldConnections.h"
#include "tools/load/LoadReport.h"

using namespace skyrift;

namespace {

struct Settings {
    int players = 200;
    int seconds = 60;
    int trivialSeconds = 15;
    std::vector<int> serverThreads = {16};
    int idle = 0;
    int slow = 0;
    long long maxRequests = 1000000;
    std::string database;
    // A server (or a balancer) already running on this loopback port, in
    // place of the one the tool starts; 0 for none.
    int targetPort = 0;
    // Put in front of every player's name, so that a second run on one database plays new accounts.
    std::string runTag;
};

// One server run: its figures side by side.
struct RunFigures {
    int threads = 0;
    bool held = false;
    load::PhaseFigures trivial, game, freshTrivial, freshGame;
    long reopened = 0;
    bool ledgerConsistent = false;
    bool acknowledgedKept = false;
    std::string firstError;

    bool clean() const {
        return ledgerConsistent && acknowledgedKept && trivial.errors + game.errors + freshTrivial.errors + freshGame.errors == 0;
    }
};

using PlayerRun = load::PlayerTally (*)(const load::PlayerPlan&);

// The players of one phase and, beside them, the fresh-call probe.
std::pair<load::PhaseFigures, load::PhaseFigures> runPhase(const Settings& s, int port, int seconds,
                                                           PlayerRun run, int honestTime,
                                                           const std::string& tag,
                                                           std::vector<load::PlayerTally>* kept = nullptr) {
    auto start = std::chrono::steady_clock::now();
    auto plan = [&](const std::string& name) {
        return load::PlayerPlan{port,           name,          "load_prefix", "load_suffix_",
                                start + std::chrono::seconds(seconds), s.maxRequests, honestTime};
    };
    std::vector<std::future<load::PlayerTally>> players;
    for (int p = 0; p < s.players; ++p)
        players.push_back(std::async(std::launch::async, run, plan(tag + std::to_string(p))));
    auto probe = std::async(std::launch::async, &load::probeFreshCalls, plan(tag + "probe"));
    std::vector<load::PlayerTally> tallies;
    for (auto& player : players)
        tallies.push_back(player.get());
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (kept) *kept = tallies;
    return {load::PhaseFigures::of(tallies, elapsed), load::PhaseFigures::of({probe.get()}, elapsed)};
}

// Works out the fastest clear time with the server's own ScoreJudge, from the content on disk.
// Returns -1 when the content doesn't load or lacks an entry; the checks run left to right, so
// nothing null is dereferenced.
int honestTimeOfFirstLevel(const std::string& contentFolder) {
    auto content = server::GameContent::load(contentFolder);
    if (!content || !content->level(1, 1) || !content->item(1, 1) || !content->item(2, 1)) return -1;
    return server::ScoreJudge::fastestClearSeconds(*content->item(1, 1), 1, *content->item(2, 1), 1,
                                                   content->bossHP(content->level(1, 1)->bossId));
}

bool ledgerIsConsistent(const std::string& databaseUrl) {
    server::LedgerReport ledger;
    auto db = server::Database::open(databaseUrl, 1);
    if (!db) return false;
    db->read([&](server::SqlConnection& c) { ledger = server::LedgerStore::check(c); });
    std::printf("  ledger: %lld accounts, %lld rows, %lld off their ledger, %lld broken balances, %lld below"
                " zero\n",
                static_cast<long long>(ledger.accounts), static_cast<long long>(ledger.rows),
                static_cast<long long>(ledger.mismatchedAccounts), static_cast<long long>(ledger.brokenRows),
                static_cast<long long>(ledger.negativeAccounts));
    return ledger.consistent();
}

std::optional<RunFigures> runServer(const Settings& s, int threads, bool held, int honest) {
    test::LocalServerOptions options;
    options.signaturePrefix = "load_prefix";
    options.signatureSuffix = "load_suffix_";
    options.database = s.database;
    options.extraArgs = {"--threads", std::to_string(threads), "--access-log", "/dev/null",
                         "--connections-per-address", std::to_string(std::max(256, s.players + 8))};
    test::LocalServer localServer(options);
    if (s.targetPort == 0 && !localServer.start()) return std::nullopt;
    const int port = s.targetPort ? s.targetPort : localServer.port();
    std::printf("%d worker threads, %s, %d idle and %d slow connections held beside %d players\n", threads,
                s.database.empty() ? "SQLite" : "PostgreSQL", held ? s.idle : 0, held ? s.slow : 0, s.players);
    std::optional<load::HeldConnections> crowd;
    if (held) {
        crowd.emplace(port, s.idle, s.slow);
        if (!crowd->open()) {
            std::fprintf(stderr, "skyrift_load: could not open %d connections\n", s.idle + s.slow);
            return std::nullopt;
        }
    }
    RunFigures run;
    run.threads = threads;
    run.held = held;
    // The trivial endpoint is measured before and after the game, so that a
    // machine whose load drifts during the run weighs on both figures alike.
    auto [before, freshBefore] =
        runPhase(s, port, s.trivialSeconds, &load::hitTrivialEndpoint, honest, s.runTag + "t");
    std::printf("  %s\n", before.line("trivial").c_str());
    const std::string databaseUrl = s.targetPort ? s.database : localServer.databaseUrl();
    // The game phase's players are named from this tag, as runPhase names them.
    const std::string gameTag = s.runTag + "p";
    std::vector<std::string> names;
    for (int p = 0; p < s.players; ++p)
        names.push_back(gameTag + std::to_string(p));
    const load::AcknowledgedCalls::Rows rowsBefore = load::AcknowledgedCalls::rowsOf(names, databaseUrl);
    std::vector<load::PlayerTally> players;
    auto [game, freshGame] = runPhase(s, port, s.seconds, &load::playGame, honest, gameTag, &players);
    std::printf("  %s\n  %s\n", game.line("game").c_str(), freshGame.line("fresh").c_str());
    auto [after, freshAfter] =
        runPhase(s, port, s.trivialSeconds, &load::hitTrivialEndpoint, honest, s.runTag + "u");
    std::printf("  %s\n", after.line("trivial").c_str());
    run.trivial = before;
    run.trivial.perSecond = (before.perSecond + after.perSecond) / 2;
    run.trivial.errors += after.errors;
    run.game = game;
    run.freshTrivial = freshBefore;
    run.freshGame = freshGame;
    if (crowd) {
        run.reopened = crowd->reopened();
        std::printf("  held connections the server closed (idle past its keep-alive, slow past its"
                    " deadline) and the crowd opened again: %ld\n",
                    run.reopened);
    }
    crowd.reset();
    for (const auto* phase : {&before, &game, &after, &freshBefore, &freshGame, &freshAfter})
        if (run.firstError.empty()) run.firstError = phase->firstError;
    localServer.stop();
    if (!run.firstError.empty() && s.targetPort)
        std::printf("  first error: %s\n", run.firstError.c_str());
    else if (!run.firstError.empty())
        std::printf("  first error: %s\n  the server's log:\n%s\n", run.firstError.c_str(),
                    localServer.logText().c_str());
    run.ledgerConsistent = ledgerIsConsistent(databaseUrl);
    run.acknowledgedKept = load::AcknowledgedCalls::kept(players, rowsBefore, databaseUrl);
    return run;
}

void printTable(const std::vector<RunFigures>& runs) {
    std::printf("\nthreads  held open         trivial/s    game/s  game/trivial  game p50/p99 ms   fresh call"
                " p50/p99 ms beside trivial (beside game)  errors\n");
    for (const RunFigures& r : runs)
        std::printf("%7d  %-15s %10.0f %9.0f %12.0f%%  %7.2f/%-7.2f  %8.2f/%-8.2f (%.2f/%.2f)       %lld%s%s\n",
                    r.threads, r.held ? "idle+slow" : "none", r.trivial.perSecond, r.game.perSecond,
                    r.trivial.perSecond > 0 ? 100 * r.game.perSecond / r.trivial.perSecond : 0, r.game.p50,
                    r.game.p99, r.freshTrivial.p50, r.freshTrivial.p99, r.freshGame.p50, r.freshGame.p99,
                    r.trivial.errors + r.game.errors + r.freshTrivial.errors + r.freshGame.errors,
                    r.ledgerConsistent ? "" : "  LEDGER INCONSISTENT",
                    r.acknowledgedKept ? "" : "  ACKNOWLEDGED CALLS LOST");
}

// Two sockets per held connection (the tool's end and the server's), and both processes share the limit.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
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
    app.add_option("--server-threads", s.serverThreads,
                   "the server's worker threads, one run for each (default 16; for example 8,16)")
        ->delimiter(',')
        ->check(CLI::Range(1, 256));
    app.add_option("--idle", s.idle, "idle keep-alive connections held open in a second run (default 0)")
        ->check(CLI::Range(0, 5000));
    app.add_option("--slow", s.slow, "connections trickling a request held open in a second run (default 0)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--max-requests", s.maxRequests, "request budget per player (default 1000000)");
    app.add_option("--db", s.database,
                   "postgresql://... to load a PostgreSQL database (default: a fresh SQLite)");
    app.add_option("--target-port", s.targetPort,
                   "load a server or balancer already listening on 127.0.0.1:PORT (signed with load_prefix and"
                   " load_suffix_) and check the ledger of --db, in place of starting a server")
        ->check(CLI::Range(1, 65535))
        ->needs("--db");
    app.add_option("--run-tag", s.runTag,
                   "put in front of the players' names (letters, digits, _ . -), so that a second run on one"
                   " database plays new accounts");
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("skyrift_load: ") + error.what() + " (see --help)\n";
    });
    // Exit statuses as every executable of the game: 0 a clean run, 1 a run
    // that failed (errors, an inconsistent ledger), 2 a command line it cannot use.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    raiseDescriptorLimit();
    const int honest = honestTimeOfFirstLevel(std::string(SKYRIFT_ASSETS_DIR) + "/data");
    if (honest < 0) {
        std::fprintf(stderr, "skyrift_load: the content has no level 1-1 with craft 1 and bullet type 1\n");
        return 1;
    }
    std::vector<RunFigures> runs;
    for (int threads : s.serverThreads) {
        for (bool held : {false, true}) {
            if (held && s.idle + s.slow == 0) continue;
            std::optional<RunFigures> run = runServer(s, threads, held, honest);
            if (!run) return 1;
            runs.push_back(*run);
        }
    }
    printTable(runs);
    for (const RunFigures& r : runs)
        if (!r.clean()) return 1;
    return 0;
}
