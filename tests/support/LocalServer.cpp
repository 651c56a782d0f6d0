// Spawning, waiting for and stopping the local game server.
#include "support/LocalServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef SKYRIFT_SERVER_BINARY
// An empty path keeps this file compiling when the build defines none; start() then returns false
// before it forks.
#define SKYRIFT_SERVER_BINARY ""
#endif

namespace skyrift::test {

namespace {

// Waits count sleeps, not clock time: 20000 / 10 allows 2000 polls, and time spent in the health
// check comes on top.
constexpr int START_TIMEOUT_MS = 20000;
constexpr int STOP_TIMEOUT_MS = 5000;
constexpr int POLL_MS = 10;

void note(const char* what, const std::string& detail) {
    std::fprintf(stderr, "[LocalServer] %s%s\n", what, detail.c_str());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended. That call also
// reaps the child, so true comes once per process, and callers must set child to -1 straight after
// it.
bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Runs in the forked child and either becomes the server or exits; it must not return into the
// test's code.
[[noreturn]] void execServer(const std::vector<std::string>& args, const std::string& logPath) {
    // The server must not outlive a test process that dies without its destructor.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Append mode keeps the output of an earlier run, because the folder and its log survive
    // stop() and a second start().
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Standard error already points at the log, so start() prints this message along with the rest
    // of logText().
    std::fprintf(stderr, "exec %s failed: %s\n", argv[0], std::strerror(errno));
    // _exit skips the exit handlers and stream buffers the child inherited from the test process,
    // which exit() would run and flush a second time.
    _exit(127);
}

} // namespace

LocalServer::LocalServer(LocalServerOptions options) : options(std::move(options)) {}

// The server is stopped first so that it no longer writes into the folder being removed. The
// error_code overload keeps a failed removal from throwing out of the destructor.
LocalServer::~LocalServer() {
    stop();
    if (!scratch.empty()) {
        std::error_code error;
        std::filesystem::remove_all(scratch, error);
    }
}

std::string LocalServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(boundPort) + "/";
}

std::string LocalServer::identityUrl() const {
    return baseUrl() + "identity/";
}

// Without a given database the path depends on scratch, so it is meaningful only after start() has
// made the folder.
std::string LocalServer::databaseUrl() const {
    return options.database.empty() ? "sqlite:" + scratch + "/server.db" : options.database;
}

std::string LocalServer::logText() const {
    return scratch.empty() ? "" : readFile(scratch + "/server.log");
}

std::vector<std::string> LocalServer::arguments() const {
    std::vector<std::string> args = {SKYRIFT_SERVER_BINARY,
                                     "--address",
                                     "127.0.0.1",
                                     "--port",
                                     "0",
                                     "--port-file",
                                     scratch + "/port",
                                     "--settings",
                                     scratch + "/empty.settings",
                                     "--db",
                                     databaseUrl(),
                                     "--signature-prefix",
                                     options.signaturePrefix,
                                     "--signature-suffix",
                                     options.signatureSuffix,
                                     "--clock-offset",
                                     std::to_string(options.clockOffsetSeconds)};
    // Defaults a caller may replace through extraArgs.
    const std::pair<const char*, std::string> defaults[] = {{"--access-log", accessLogPath()},
                                                            {"--threads", "4"},
                                                            {"--identity-stand-in", "on"}};
    for (const auto& [flag, value] : defaults) {
        if (std::find(options.extraArgs.begin(), options.extraArgs.end(), flag) == options.extraArgs.end()) {
            args.push_back(flag);
            args.push_back(value);
        }
    }
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    return args;
}

// The folder is made once per object and reused, so a default SQLite file keeps its data across
// stop() and start().
bool LocalServer::start() {
    if (child > 0) return true;
    if (std::strlen(SKYRIFT_SERVER_BINARY) == 0 || access(SKYRIFT_SERVER_BINARY, X_OK) != 0) {
        note("no server binary at ", SKYRIFT_SERVER_BINARY);
        return false;
    }
    if (scratch.empty()) {
        char pattern[] = "/tmp/skyrift-server-XXXXXX";
        if (!mkdtemp(pattern)) return note("cannot make a temporary folder: ", std::strerror(errno)), false;
        scratch = pattern;
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the server is forked.
        std::ofstream(scratch + "/empty.settings").put('\n');
    }
    // A port file left by an earlier run would make waitForPort() try the old port.
    std::filesystem::remove(scratch + "/port");
    std::vector<std::string> args = arguments();
    child = fork();
    if (child < 0) return note("fork failed: ", std::strerror(errno)), false;
    if (child == 0) execServer(args, scratch + "/server.log");
    if (!waitForPort()) {
        // If the child died, waitForPort() has already reset child and stop() returns at once;
        // after a timeout, stop() ends the process that is still running.
        note("the server did not come up; its log:\n", logText());
        stop();
        return false;
    }
    return true;
}

bool LocalServer::waitForPort() {
    for (int waited = 0; waited < START_TIMEOUT_MS; waited += POLL_MS) {
        // Checking this first makes a crash at startup fail on the next poll instead of after the
        // full 20 seconds.
        if (exited(child)) {
            child = -1;
            return false;
        }
        std::string text = readFile(scratch + "/port");
        if (!text.empty()) {
            // Text that is not a number gives 0 and is read again on the next poll. So is a port
            // that does not yet answer, since a written file alone does not count as ready.
            boundPort = std::atoi(text.c_str());
            if (boundPort > 0 && answersHealthCheck()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    return false;
}

bool LocalServer::answersHealthCheck() const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(boundPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const char request[] = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a connection closed by the server into an error return; SIGPIPE would
        // end the test process. The length leaves out the terminating zero.
        if (send(fd, request, sizeof request - 1, MSG_NOSIGNAL) > 0) {
            char reply[64] = {};
            // Twelve characters cover the version and the status: "HTTP/1.1 200 OK" passes,
            // "HTTP/1.1 503" does not. The last byte of the zeroed buffer is never filled, so
            // reply stays terminated.
            ok = recv(fd, reply, sizeof reply - 1, 0) > 0 && std::strncmp(reply, "HTTP/1.1 200", 12) == 0;
        }
    }
    close(fd);
    return ok;
}

void LocalServer::stop() {
    // This makes a second call harmless, and it matters that -1 never reaches kill(), where it
    // means all processes the user may signal.
    if (child <= 0) return;
    kill(child, SIGTERM);
    for (int waited = 0; waited < STOP_TIMEOUT_MS; waited += POLL_MS) {
        if (exited(child)) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    note("the server ignored SIGTERM; killing it", "");
    kill(child, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this waits without a limit and reaps the process.
    waitpid(child, nullptr, 0);
    child = -1;
}

} // namespace skyrift::test
