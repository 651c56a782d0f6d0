#include "server/app/ServerOptions.h"

#include <cstdlib>
#include <filesystem>

#include "server/app/Log.h"
#include "server/app/ServerFolders.h"

namespace skyrift::server {

namespace {

bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSwitch(const std::string& text, bool& out) {
    if (text == "on" || text == "1" || text == "true" || text == "yes") return out = true, true;
    if (text == "off" || text == "0" || text == "false" || text == "no") return out = false, true;
    return false;
}

} // namespace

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
    const bool isInstalled = std::filesystem::is_regular_file(installed / "galaxy.json", error);
    options.contentFolder = (isInstalled ? installed : folder / "assets" / "data").string();
    return options;
}

void ServerOptions::applySettings(const std::map<std::string, std::string>& settings) {
    auto text = [&](const char* key, std::string& field) {
        if (auto it = settings.find(key); it != settings.end()) field = it->second;
    };
    auto number = [&](const char* key, int& field) {
        auto it = settings.find(key);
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
    if (auto it = settings.find("SERVER_IDENTITY_STAND_IN"); it != settings.end()) {
        if (!parseSwitch(it->second, identityStandIn))
            logLine("settings", "SERVER_IDENTITY_STAND_IN is not on/off; keeping %s",
                    identityStandIn ? "on" : "off");
    }
}

void ServerOptions::applyEnvironment() {
    if (const char* prefix = std::getenv("SKYRIFT_SIGNATURE_PREFIX")) signaturePrefix = prefix;
    if (const char* suffix = std::getenv("SKYRIFT_SIGNATURE_SUFFIX")) signatureSuffix = suffix;
}

std::string ServerOptions::problem() const {
    if (signaturePrefix.size() != PREFIX_LENGTH)
        return "the signature prefix must be 11 characters (SIGNATURE_PREFIX or --signature-prefix)";
    if (signatureSuffix.size() != SUFFIX_LENGTH)
        return "the signature suffix must be 12 characters (SIGNATURE_SUFFIX or --signature-suffix)";
    if (port < 0 || port > 65535) return "the port must lie between 0 and 65535";
    if (threads < 1 || threads > 256) return "the thread count must lie between 1 and 256";
    if (database.rfind("sqlite:", 0) != 0 && database.rfind("postgresql://", 0) != 0 &&
        database.rfind("postgres://", 0) != 0)
        return "--db must be sqlite:FILE or postgresql://...";
    return "";
}

} // namespace skyrift::server
