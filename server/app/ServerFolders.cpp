// The server's places on an operator's machine, after the XDG base directories: settings (the
// signature texts) $XDG_CONFIG_HOME/skyrift/ else ~/.config/skyrift/ the SQLite database ...
#include "server/app/ServerFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace skyrift::server {

namespace {

// An empty HOME counts as unset and falls through to the user's password entry. The result is
// empty when neither names a folder, which xdgFolder() checks for.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// $variable/skyrift/ when the variable holds an absolute path (the XDG rule), else ~/fallback/skyrift/.
std::string xdgFolder(const char* variable, const char* fallback) {
    // A relative value is ignored, not joined to the working directory: XDG_STATE_HOME=/srv/state
    // gives /srv/state/skyrift/, while XDG_STATE_HOME=state gives ~/.local/state/skyrift/.
    // `fallback` must be relative, since joining an absolute path would drop the home folder.
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return (std::filesystem::path(value) / "skyrift").string() + "/";
    const std::string home = homeFolder();
    if (home.empty()) return "./";
    return (std::filesystem::path(home) / fallback / "skyrift").string() + "/";
}

} // namespace

std::string ServerFolders::configFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string ServerFolders::stateFolder() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string ServerFolders::legacyDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string ServerFolders::fileIn(const std::string& preferred, const std::string& legacy,
                                  const std::string& name) {
    // The error_code overloads do not throw; a path that cannot be examined counts as absent. When
    // neither file exists the preferred path is returned, so a new file is created in the new
    // place.
    std::error_code error;
    const std::string wanted = preferred + name;
    const std::string earlier = legacy + name;
    if (!std::filesystem::exists(wanted, error) && std::filesystem::is_regular_file(earlier, error))
        return earlier;
    return wanted;
}

std::string ServerFolders::executablePath(const std::string& fallback) {
    std::error_code error;
    // This link exists on Linux; where it cannot be read, the fallback is returned unchanged.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || exe.empty() ? fallback : exe.string();
}

bool ServerFolders::makePrivate(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    std::string partial;
    // Each round extends the path by one component: "/srv/sky/db" gives "/srv", "/srv/sky", then
    // the whole. Searching from at + 1 steps over the leading slash, and the last round finds
    // none, so substr() takes everything and the loop ends.
    for (size_t at = 0; at != std::string::npos;) {
        const size_t next = folder.find('/', at + 1);
        partial = folder.substr(0, next);
        at = next;
        if (partial.empty() || partial == "." || partial == "/") continue;
        // mkdir is tried without looking first, so a folder made meanwhile by another process is
        // no failure.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    // EEXIST is also what mkdir reports for a plain file of that name, so the final path is
    // checked to be a folder.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

bool ServerFolders::prepareDatabaseFolder(const std::string& database, std::string& error) {
    static const std::string SQLITE = "sqlite:";
    if (database.rfind(SQLITE, 0) != 0) return true;
    const std::filesystem::path file(database.substr(SQLITE.size()));
    // "sqlite:server.db" lies in the working directory and needs no folder, whereas
    // "sqlite:/srv/sky/server.db" needs /srv/sky.
    if (!file.has_parent_path()) return true;
    return makePrivate(file.parent_path().string(), error);
}

} // namespace skyrift::server
