// The settings file the client also reads: one KEY=value per line, blanks and lines starting with
// '#' skipped, spaces around key and value trimmed, only the first '=' separating.
#include "server/app/SettingsFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/app/ServerFolders.h"
#include "server/base/Log.h"
#include "src/data/KeyValueText.h"

namespace skyrift::server {

std::string SettingsFile::defaultPath() {
    if (const char* path = std::getenv("SKYRIFT_SETTINGS"); path && *path) return path;
    return ServerFolders::fileIn(ServerFolders::configFolder(), ServerFolders::legacyDataFolder(), FILE_NAME);
}

std::map<std::string, std::string> SettingsFile::parse(const std::string& text, const std::string& origin) {
    std::map<std::string, std::string> values;
    for (const auto& line : kt_game_skyrift::KeyValueText::parse(text)) {
        if (line.key.empty()) {
            logLine("settings", "%s:%d: not a key=value line, skipped", origin.c_str(), line.number);
            continue;
        }
        // When a key is repeated, its last value wins.
        values[line.key] = line.value;
    }
    return values;
}

std::map<std::string, std::string> SettingsFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

} // namespace skyrift::server
