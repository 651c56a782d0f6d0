// LocalServer: runs the real game server (skyrift-server) for a test, on a
// free loopback port with a fresh SQLite file in a temporary folder, and
// stops it and removes the folder when the fixture ends.
//
// The binary's path comes from the compile definition SKYRIFT_SERVER_BINARY.
// The server is started with an empty settings file of its own, so neither
// the developer's settings nor SKYRIFT_SIGNATURE_* variables leak into a test.
// Standard library and POSIX only: any test suite can link it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace skyrift::test {

struct LocalServerOptions {
    std::string signaturePrefix = "test_prefix";  // 11 chars
    std::string signatureSuffix = "test_suffix_"; // 12 chars
    long clockOffsetSeconds = 0;                  // the server's clock offset for tests
    std::string database;                         // empty: a fresh SQLite file in a temporary folder
    std::vector<std::string> extraArgs;
};

class LocalServer {
public:
    explicit LocalServer(LocalServerOptions options = {});
    ~LocalServer(); // stops the process, removes its temporary folder
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Spawns the binary on a free loopback port and waits until it answers;
    // false with a log line (and the server's own log) on failure.
    [[nodiscard]] bool start();
    // start() in two halves, so that several servers can be launched at once
    // and then waited for: spawn() returns as soon as the process runs.
    [[nodiscard]] bool spawn();
    [[nodiscard]] bool waitUntilUp();
    void stop();
    int port() const { return boundPort; }
    std::string baseUrl() const; // "http://127.0.0.1:<port>/" (the game API endpoint, = client SERVER_URL)
    std::string identityUrl() const; // "http://127.0.0.1:<port>/identity/"

    // What the server runs on ("sqlite:<file>" or the given database) and its files.
    std::string databaseUrl() const;
    std::string folder() const { return scratch; }
    std::string accessLogPath() const { return scratch + "/access.log"; }
    // The server's standard error so far (its log lines).
    std::string logText() const;

private:
    std::vector<std::string> arguments() const;
    bool waitForPort();
    bool answersHealthCheck() const;

    LocalServerOptions options;
    std::string scratch;
    pid_t child = -1;
    int boundPort = 0;
};

} // namespace skyrift::test
