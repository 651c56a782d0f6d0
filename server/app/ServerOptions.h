// Everything the server is told at start: where it listens, which database it
// keeps, the signature texts it shares with the client, and its data files.
//
// Each value comes, last one winning, from the built-in default, the settings
// file (keys below), the environment (the two signature texts only, as the
// client reads them) and the command line.
//
//   option                 settings key               default
//   --address              SERVER_ADDRESS             127.0.0.1
//   --port                 SERVER_PORT                8787
//   --db                   SERVER_DB                  sqlite:<state folder>/server.db
//   --signature-prefix     SIGNATURE_PREFIX           (required, 11 characters)
//   --signature-suffix     SIGNATURE_SUFFIX           (required, 12 characters)
//   --threads              SERVER_THREADS             16
//   --content              SERVER_CONTENT             <prefix>/share/skyrift/data for an installed
//                                                     executable, else assets/data beside it
//   --rewards              SERVER_REWARDS             built-in gift and wheel tables
//   --identity-stand-in    SERVER_IDENTITY_STAND_IN   off (on only on a loopback address)
//   --access-log           SERVER_ACCESS_LOG          standard error
//   --request-deadline     SERVER_REQUEST_DEADLINE    10 s for a request's headers, 10 more for its body
//   --keep-alive           SERVER_KEEP_ALIVE          30 s an idle connection stays open
//   --connections-per-address SERVER_CONNECTIONS_PER_ADDRESS 256
//   --clock-offset         (command line only)        0
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace skyrift::server {

struct ServerOptions {
    static constexpr size_t PREFIX_LENGTH = 11;
    static constexpr size_t SUFFIX_LENGTH = 12;
    static constexpr const char* DATABASE_FILE = "server.db";

    std::string address = "127.0.0.1";
    int port = 8787;
    std::string database;
    std::string signaturePrefix;
    std::string signatureSuffix;
    int threads = 16;
    std::string contentFolder;
    std::string rewardsFile;
    bool identityStandIn = false;
    std::string accessLog;
    int requestDeadlineSeconds = 10;
    int keepAliveSeconds = 30;
    int connectionsPerAddress = 256;
    int64_t clockOffsetSeconds = 0;
    // Written with the bound port once listening: how a test finds a port-0 server.
    std::string portFile;
    // The address clients reach this server at, for the avatar links; default
    // http://<address>:<port>/.
    std::string publicUrl;
    // The settings key of an on/off setting whose value was neither.
    std::string badSwitch;

    // The built-in defaults that depend on the machine (state folder, executable).
    static ServerOptions defaults(const std::string& executablePath);
    // Values of a parsed settings file over the current ones; a number that does
    // not parse is logged and the current value kept.
    void applySettings(const std::map<std::string, std::string>& settings);
    void applyEnvironment();
    // on/off/true/false/1/0 in any case; false (out untouched) for anything else.
    static bool parseSwitch(const std::string& text, bool& out);
    // 127.0.0.0/8, ::1 or "localhost".
    static bool isLoopback(const std::string& address);

    // Empty when the options can run a server, else what is wrong (never a secret's value).
    std::string problem() const;
};

} // namespace skyrift::server
