// Locating the executable and the configuration folder.
#include "engine/io/ProgramFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace e2d {

std::string ProgramFolders::executableFolder() {
    std::error_code error;
    // argv[0] is no help here: a program started through PATH sees only its bare name.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return "";
    return exe.parent_path().string();
}

std::string ProgramFolders::configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + (std::string(xdg).back() == '/' ? "" : "/") + "skyrift/";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !*home) return "";
    std::string folder = home;
    if (folder.back() != '/') folder += '/';
    return folder + ".config/skyrift/";
}

} // namespace e2d
