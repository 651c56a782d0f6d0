// skyrift-server: serves the game until SIGINT or SIGTERM, or runs one of the
// operator's sub-commands against the same database.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/app/CommandLine.h"
#include "server/app/IsoTime.h"
#include "server/app/ServerApp.h"
#include "server/app/ServerFolders.h"
#include "server/app/ServerInit.h"
#include "server/base/Log.h"
#include "server/base/ServerClock.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"
#include "server/store/NewsStore.h"

using namespace skyrift::server;

namespace {

// An operator's command on a fresh machine makes the database's folder itself.
std::unique_ptr<Database> openForOperator(const Command& command) {
    std::string error;
    if (!ServerFolders::prepareDatabaseFolder(command.options.database, error)) {
        logLine("server", "%s", error.c_str());
        return nullptr;
    }
    return Database::open(command.options.database, 1);
}

int runInit(Command command) {
    const bool ready = ServerInit::run(command.options, command.settingsPath,
                                       [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    return ready ? 0 : Command::RUN_FAILURE;
}

int runNews(const Command& command) {
    auto db = openForOperator(command);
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
            std::printf("%lld\t%s\t%s\n", static_cast<long long>(item.id), IsoTime::utc(item.time).c_str(),
                        item.message.c_str());
    });
    return 0;
}

int runLedgerCheck(const Command& command) {
    auto db = openForOperator(command);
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

int runServer(Command command) {
    // A first start on a fresh machine readies it as "init" would. A settings
    // file the operator named is theirs to fill: without the texts in it the
    // server refuses to start, as for any other setting it cannot use.
    const bool fresh = !command.settingsNamed &&
                       (command.options.signaturePrefix.empty() || command.options.signatureSuffix.empty());
    if (fresh && !ServerInit::run(command.options, command.settingsPath,
                                  [](const std::string& line) { logLine("server", "%s", line.c_str()); }))
        return Command::RUN_FAILURE;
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
    case Command::Init:
        return runInit(command);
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
