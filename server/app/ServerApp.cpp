// The server put together from its options: content, reward tables, database, identity provider,
// the game API and its HTTP endpoint.
#include "server/app/ServerApp.h"

#include <filesystem>
#include <fstream>

#include "server/api/GameApi.h"
#include "server/api/ServerContext.h"
#include "server/app/ServerFolders.h"
#include "server/base/Log.h"
#include "server/http/AccessLog.h"
#include "server/http/GameHttpServer.h"
#include "server/identity/StandInIdentity.h"
#include "server/rules/GameContent.h"
#include "server/rules/RewardTable.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"

namespace skyrift::server {

namespace {

// The number goes to a sibling file first, since a rename replaces its target in one step only
// within one file system. For /run/sky.port the steps are: write /run/sky.port.tmp, then rename it
// over /run/sky.port. An older port file is replaced.
bool writePortFile(const std::string& path, int port) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out) return false;
    }
    // Renamed into place so a reader never sees a half-written number.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

// Inside the initialiser's parentheses `options` is the parameter, which hides the member of the
// same name.
ServerApp::ServerApp(ServerOptions options) : options(std::move(options)) {}

// Defaulted here because the header only forward-declares the types its unique_ptr members own.
// Members are destroyed in reverse order of declaration, so http goes before the accessLog, api
// and standIn it was given; keep that order in the header.
ServerApp::~ServerApp() = default;

// Must have returned true before serve() runs, because serve() dereferences content, rewards, db
// and accessLog unchecked.
bool ServerApp::open() {
    content = GameContent::load(options.contentFolder);
    if (!content) return false;
    rewards = std::make_unique<RewardTable>(
        options.rewardsFile.empty() ? RewardTable::defaults() : RewardTable::fromFile(options.rewardsFile));
    std::string folderProblem;
    // Comes before Database::open() because SQLite creates a missing database file but not the
    // folder around it.
    if (!ServerFolders::prepareDatabaseFolder(options.database, folderProblem)) {
        logLine("server", "%s", folderProblem.c_str());
        return false;
    }
    db = Database::open(options.database, options.threads);
    if (!db) return false;
    accessLog = std::make_unique<AccessLog>(options.accessLog);
    return true;
}

std::string ServerApp::identityUrl(int port) const {
    std::string base = options.publicUrl.empty()
                           ? "http://" + options.address + ":" + std::to_string(port) + "/"
                           : options.publicUrl;
    if (base.back() != '/') base += '/';
    return base + "identity/";
}

int ServerApp::serve() {
    ServerClock clock(options.clockOffsetSeconds);
    IdentityVerifier* identity = nullptr;
    if (options.identityStandIn) {
        standIn = std::make_unique<StandInIdentity>(*db, clock, "");
        identity = standIn.get();
        logLine("identity",
                "WARNING: the identity stand-in is on: anyone who reaches %s gets a login for any"
                " player's name; for a development machine only",
                options.address.c_str());
    } else {
        noProvider = std::make_unique<NoIdentityProvider>();
        identity = noProvider.get();
        logLine("identity", "the identity stand-in is off and no provider is configured: logins are refused");
    }
    context.reset(new ServerContext{*db, *content, *rewards, *identity, clock, options.signaturePrefix,
                                    options.signatureSuffix, EarningLimits(*content)});
    logLine("rules", "a guest upload brings at most %lld gold; wins pay at most %lld gold an hour",
            static_cast<long long>(context->limits.campaignGold() + AccountStore::STARTING_GOLD),
            static_cast<long long>(context->limits.goldPerHour()));
    api = std::make_unique<GameApi>(*context);
    http = std::make_unique<GameHttpServer>(
        *api, standIn.get(), *accessLog,
        HttpSettings{options.address, options.port, options.threads, "/",
                     HttpLimits::withDeadline(options.requestDeadlineSeconds, options.keepAliveSeconds,
                                              static_cast<size_t>(options.connectionsPerAddress))});
    // Binding is a step apart from serving so that the real port is known for the avatar links,
    // the port file and the log line before serve() blocks.
    int port = http->bind();
    if (port < 0) return 1;
    // Avatar links name the bound port, which is known only now when port 0 was asked for.
    if (standIn) standIn->setIdentityUrl(identityUrl(port));
    // A port file that was asked for but cannot be written ends the start, since whoever waits for
    // it would not learn the port.
    if (!options.portFile.empty() && !writePortFile(options.portFile, port)) {
        logLine("server", "cannot write the port file %s", options.portFile.c_str());
        return 1;
    }
    logLine("server", "listening on %s:%d (%s)", options.address.c_str(), port,
            options.database.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL");
    return http->serve() ? 0 : 1;
}

// Has no effect until serve() has created the HTTP server.
void ServerApp::stop() {
    if (http) http->stop();
}

} // namespace skyrift::server
