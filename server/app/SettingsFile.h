// The settings file the client also reads: one KEY=value per line, blanks and
// lines starting with '#' skipped, spaces around key and value trimmed, only
// the first '=' separating. Its path is SKYRIFT_SETTINGS, else
// skyrift.settings in the configuration folder (see ServerFolders), or in the
// earlier data folder while only that one holds the file.
#pragma once

#include <map>
#include <string>

namespace skyrift::server {

class SettingsFile {
public:
    static constexpr const char* FILE_NAME = "skyrift.settings";
    static std::string defaultPath();

    // Keys and values of a settings text; malformed lines are logged by number
    // (values are secrets and never logged) and skipped.
    static std::map<std::string, std::string> parse(const std::string& text, const std::string& origin);
    // Empty when the file does not exist.
    static std::map<std::string, std::string> read(const std::string& path);
};

} // namespace skyrift::server
