// skyrift-server: serves the game until SIGINT or SIGTERM, or runs one of the
// operator's sub-commands against the same database.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/app/CommandLine.h"
#include "server/app/ServerApp.h"
#include "server/base/Log.h"
#include "server/base/ServerClock.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"
#include "server/store/NewsStore.h"

using namespace skyrift::server;

namespace {

int runNews(const Command& command) {
    auto db = Database::open(command.options.database, 1);
    if (!db) return 1;
    if (command.kind == Command::NewsAdd) {
        int64_t id = 0;
        db->transact([&](SqlConnection& c) {
            return (id = NewsStore::add(c, command.newsText, ServerClock().now())) != 0;
        });
        if (id == 0) return 1;
        std::printf("news %lld added\n", static_cast<long long>(id));
        return 0;
    }
    db->read([&](SqlConnection& c) {
        for (const NewsItem& item : NewsStore::latest(c))
            std::printf("%lld\t%lld\t%s\n", static_cast<long long>(item.id),
                        static_cast<long long>(item.time), item.message.c_str());
    });
    return 0;
}

int runLedgerCheck(const Command& command) {
    auto db = Database::open(command.options.database, 1);
    if (!db) return 1;
    LedgerReport report;
    db->read([&](SqlConnection& c) { report = LedgerStore::check(c); });
    std::printf(
        "accounts %lld, ledger rows %lld, gold not equal to the ledger's sum %lld, broken balances %lld,"
        " negative gold %lld: %s\n",
        static_cast<long long>(report.accounts), static_cast<long long>(report.rows),
        static_cast<long long>(report.mismatchedAccounts), static_cast<long long>(report.brokenRows),
        static_cast<long long>(report.negativeAccounts), report.consistent() ? "consistent" : "INCONSISTENT");
    return report.consistent() ? 0 : Command::RUN_FAILURE;
}

int runServer(const Command& command) {
    std::string problem = command.options.problem();
    if (!problem.empty()) {
        logLine("server", "cannot start: %s", problem.c_str());
        return Command::USAGE_ERROR;
    }
    // Signals are taken by one thread that stops the server, so the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ServerApp app(command.options);
    if (!app.open()) return 1;
    std::thread watcher([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        logLine("server", "signal %d: stopping", received);
        app.stop();
    });
    int status = app.serve();
    // Wake the watcher if the server stopped on its own.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Command command = CommandLine::parse(std::vector<std::string>(argv, argv + argc));
    switch (command.kind) {
    case Command::Exit:
        return command.exitStatus;
    case Command::NewsAdd:
    case Command::NewsList:
        return runNews(command);
    case Command::LedgerCheck:
        return runLedgerCheck(command);
    case Command::Serve:
        break;
    }
    return runServer(command);
}
