// Everything the server is told at start: where it listens, which database it keeps, the signature
// texts it shares with the client, and its data files.
#include "server/app/ServerOptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "server/app/ServerFolders.h"
#include "server/base/Log.h"

namespace skyrift::server {

namespace {

// The whole text must be a number: "8787" passes, "8787x" stops at the x and fails. strtol itself
// allows leading spaces and a sign. `out` is written only on success, which applySettings() relies
// on to keep the current value.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool ServerOptions::parseSwitch(const std::string& text, bool& out) {
    const std::string word = lowerCase(text);
    // The comma operator stores the value in `out` first, then returns true for "recognised".
    if (word == "on" || word == "1" || word == "true") return out = true, true;
    if (word == "off" || word == "0" || word == "false") return out = false, true;
    return false;
}

bool ServerOptions::isLoopback(const std::string& address) {
    if (lowerCase(address) == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

ServerOptions ServerOptions::defaults(const std::string& executablePath) {
    ServerOptions options;
    options.database = "sqlite:" + ServerFolders::fileIn(ServerFolders::stateFolder(),
                                                         ServerFolders::legacyDataFolder(), DATABASE_FILE);
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(executablePath, error).parent_path();
    // An installed tree: <prefix>/bin/skyrift-server beside <prefix>/share/skyrift/;
    // else a build tree, where the content sits beside the executable.
    const std::filesystem::path installed = folder.parent_path() / "share" / "skyrift" / "data";
    // One known content file decides between the two layouts; if it is absent, the build tree's
    // path is used without a check.
    const bool isInstalled = std::filesystem::is_regular_file(installed / "galaxy.json", error);
    options.contentFolder = (isInstalled ? installed : folder / "assets" / "data").string();
    return options;
}

// A missing key leaves its field alone, but a text key with an empty value does overwrite it.
// Ranges are not checked here, only in problem(), so call that after the last source has been
// applied.
void ServerOptions::applySettings(const std::map<std::string, std::string>& settings) {
    auto text = [&](const char* key, std::string& field) {
        if (auto it = settings.find(key); it != settings.end()) field = it->second;
    };
    auto number = [&](const char* key, int& field) {
        auto it = settings.find(key);
        // The message gives the key and the number kept, not the text that failed to parse.
        if (it != settings.end() && !parseInt(it->second, field))
            logLine("settings", "%s is not a whole number; keeping %d", key, field);
    };
    text("SERVER_ADDRESS", address);
    number("SERVER_PORT", port);
    text("SERVER_DB", database);
    text("SIGNATURE_PREFIX", signaturePrefix);
    text("SIGNATURE_SUFFIX", signatureSuffix);
    number("SERVER_THREADS", threads);
    text("SERVER_CONTENT", contentFolder);
    text("SERVER_REWARDS", rewardsFile);
    text("SERVER_ACCESS_LOG", accessLog);
    number("SERVER_REQUEST_DEADLINE", requestDeadlineSeconds);
    number("SERVER_KEEP_ALIVE", keepAliveSeconds);
    number("SERVER_CONNECTIONS_PER_ADDRESS", connectionsPerAddress);
    if (auto it = settings.find("SERVER_IDENTITY_STAND_IN"); it != settings.end()) {
        // A switch that is neither on nor off is refused at start rather than
        // guessed: guessing "on" for a misspelt "OFF" once opened every account.
        if (!parseSwitch(it->second, identityStandIn)) badSwitch = "SERVER_IDENTITY_STAND_IN";
    }
}

// Must run after applySettings() for the environment to win. getenv returns null only for an unset
// variable, so one set to nothing empties the text.
void ServerOptions::applyEnvironment() {
    if (const char* prefix = std::getenv("SKYRIFT_SIGNATURE_PREFIX")) signaturePrefix = prefix;
    if (const char* suffix = std::getenv("SKYRIFT_SIGNATURE_SUFFIX")) signatureSuffix = suffix;
}

// Reports the first problem found. The limits are repeated as digits in the messages, so a changed
// limit or length constant needs its message changed too.
std::string ServerOptions::problem() const {
    if (signaturePrefix.size() != PREFIX_LENGTH)
        return "the signature prefix must be 11 characters (SIGNATURE_PREFIX or --signature-prefix)";
    if (signatureSuffix.size() != SUFFIX_LENGTH)
        return "the signature suffix must be 12 characters (SIGNATURE_SUFFIX or --signature-suffix)";
    if (!badSwitch.empty()) return badSwitch + " must be on, off, true, false, 1 or 0";
    // 0 is allowed: it asks for a free port, and ServerApp reports the one it got.
    if (port < 0 || port > 65535) return "the port must lie between 0 and 65535";
    if (threads < 1 || threads > 256) return "the thread count must lie between 1 and 256";
    if (requestDeadlineSeconds < 1 || requestDeadlineSeconds > 600)
        return "the request deadline must lie between 1 and 600 seconds";
    if (keepAliveSeconds < 1 || keepAliveSeconds > 3600)
        return "the keep-alive time must lie between 1 and 3600 seconds";
    if (connectionsPerAddress < 1 || connectionsPerAddress > 100000)
        return "the connections per address must lie between 1 and 100000";
    // rfind with position 0 matches only at the start, so this tests the scheme. The message
    // leaves the value out, as a PostgreSQL address may carry a password.
    if (database.rfind("sqlite:", 0) != 0 && database.rfind("postgresql://", 0) != 0 &&
        database.rfind("postgres://", 0) != 0)
        return "--db must be sqlite:FILE or postgresql://...";
    // A bare "sqlite:" passes the scheme test above, so the missing file name needs its own check.
    if (database == "sqlite:") return "--db sqlite: needs a file name";
    if (identityStandIn && !isLoopback(address))
        return "the identity stand-in hands out a token for any player's name; it runs only on a loopback"
               " address (127.0.0.1, ::1), not on " +
               address;
    return "";
}

} // namespace skyrift::server
