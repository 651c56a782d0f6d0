/*
 * Runs a private PostgreSQL for as long as the test process lives. shared() starts it once: find
 * the binaries, make a temporary folder, run initdb and wait for it, launch postgres in the
 * background, then poll until a connection succeeds. A failing step leaves its reason in
 * unavailableReason, which whyUnavailable() reports. The destructor stops the server and removes
 * the folder, also after a start that stopped halfway.
 */
#include "server/LocalPostgres.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace skyrift::test {

namespace {

std::string unavailableReason;

std::string newestBinaries() {
    std::string best;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        std::string bin = entry.path().string() + "/bin";
        // Paths are compared as text, so .../16/bin wins over .../15/bin.
        if (access((bin + "/initdb").c_str(), X_OK) == 0 && access((bin + "/postgres").c_str(), X_OK) == 0 &&
            bin > best)
            best = bin;
    }
    return best;
}

bool canConnect(const std::string& url) {
    PGconn* c = PQconnectdb(url.c_str());
    bool ok = c && PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return ok;
}

} // namespace

LocalPostgres* LocalPostgres::shared() {
    static std::unique_ptr<LocalPostgres> instance = [] {
        std::unique_ptr<LocalPostgres> cluster(new LocalPostgres());
        // The null result is kept as well, so a failed start is not tried again for every test.
        if (!cluster->start()) cluster.reset();
        return cluster;
    }();
    return instance.get();
}

std::string LocalPostgres::whyUnavailable() {
    return "PostgreSQL is unavailable for the server tests: " + unavailableReason +
           " (tools/install-deps.sh installs the postgresql package)";
}

bool LocalPostgres::runAsOwner(const std::string& program, const std::vector<std::string>& args, bool wait) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The group has to change first: once the user is no longer root, setgid would be refused.
        if (getuid() == 0 && (setgid(ownerGid) != 0 || setuid(ownerUid) != 0)) _exit(126);
        // Set after the change of user, which clears it: a test process that dies
        // without its destructor takes its PostgreSQL with it.
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
        std::string log = folder + "/postgres.log";
        std::freopen(log.c_str(), "a", stdout);
        std::freopen(log.c_str(), "a", stderr);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output the child copied from the test
        // process.
        _exit(127);
    }
    if (!wait) {
        postmaster = child;
        return true;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool LocalPostgres::start() {
    binaries = newestBinaries();
    if (binaries.empty())
        return unavailableReason = "no initdb and postgres under /usr/lib/postgresql", false;
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/skyrift-pg-XXXXXX";
    if (!mkdtemp(pattern)) return unavailableReason = "no temporary folder", false;
    folder = pattern;
    if (getuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return unavailableReason = "running as root and there is no user nobody", false;
        ownerUid = nobody->pw_uid;
        ownerGid = nobody->pw_gid;
        // initdb runs as this user and creates the data folder in here, so the folder has to
        // change hands first.
        if (chown(folder.c_str(), ownerUid, ownerGid) != 0) return unavailableReason = "cannot chown", false;
    }
    if (!runAsOwner(binaries + "/initdb",
                    {"-D", folder + "/data", "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync",
                     "--no-instructions"},
                    true))
        return unavailableReason = "initdb failed (see " + folder + "/postgres.log)", false;
    // The durability settings are off, which costs nothing here because the data is deleted at
    // exit. The call returns at once, so readiness is found by polling.
    runAsOwner(binaries + "/postgres",
               {"-D", folder + "/data", "-k", folder, "-c", "listen_addresses=", "-c", "fsync=off", "-c",
                "synchronous_commit=off", "-c", "full_page_writes=off", "-c", "max_connections=100", "-c",
                "shared_buffers=32MB"},
               false);
    // 300 tries 50 ms apart give the server at least 15 s to come up.
    for (int i = 0; i < 300; ++i) {
        if (canConnect(urlFor("postgres"))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return unavailableReason = "postgres did not start (see " + folder + "/postgres.log)", false;
}

std::string LocalPostgres::urlFor(const std::string& database) const {
    // A host that starts with a slash is a socket folder to libpq.
    return "postgresql:///" + database + "?host=" + folder + "&user=postgres";
}

std::string LocalPostgres::freshDatabase() {
    std::string name = "skyrift_test_" + std::to_string(getpid()) + "_" + std::to_string(++databases);
    PGconn* c = PQconnectdb(urlFor("postgres").c_str());
    PGresult* result = PQexec(c, ("CREATE DATABASE " + name).c_str());
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(c);
    return ok ? urlFor(name) : "";
}

LocalPostgres::~LocalPostgres() {
    // The guard matters: kill(-1) would signal every process the user may reach.
    if (postmaster > 0) {
        // Immediate shutdown: the data is thrown away with the folder anyway.
        kill(postmaster, SIGQUIT);
        // Wait for the exit, or postgres might still write into the folder being removed.
        waitpid(postmaster, nullptr, 0);
    }
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
}

} // namespace skyrift::test
