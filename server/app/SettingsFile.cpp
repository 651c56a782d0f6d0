#include "server/app/SettingsFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/app/Log.h"

namespace skyrift::server {

namespace {

std::string trim(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

std::string SettingsFile::dataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skyrift/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/skyrift/";
    return "./";
}

std::string SettingsFile::defaultPath() {
    if (const char* path = std::getenv("SKYRIFT_SETTINGS"); path && *path) return path;
    return dataFolder() + "skyrift.settings";
}

std::map<std::string, std::string> SettingsFile::parse(const std::string& text, const std::string& origin) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        if (key.empty()) {
            logLine("settings", "%s:%d: not a key=value line, skipped", origin.c_str(), number);
            continue;
        }
        values[key] = trim(line.substr(eq + 1));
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
