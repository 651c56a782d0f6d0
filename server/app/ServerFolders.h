// The server's places on an operator's machine, after the XDG base directories:
//
//   settings (the signature texts)  $XDG_CONFIG_HOME/skyrift/  else ~/.config/skyrift/
//   the SQLite database             $XDG_STATE_HOME/skyrift/   else ~/.local/state/skyrift/
//   earlier versions kept both in   $XDG_DATA_HOME/skyrift/    else ~/.local/share/skyrift/
//
// A file still in the earlier place is used while the new place has none, so
// an upgrade never loses the accounts or the texts the game shares.
// Also where the running executable lives, for the content installed beside it.
//
// Depends on: the standard library and POSIX.
#pragma once

#include <string>

namespace skyrift::server {

class ServerFolders {
public:
    // Each ends with '/'; "./" when neither the XDG variable nor a home folder is known.
    static std::string configFolder();
    static std::string stateFolder();
    static std::string legacyDataFolder();

    // `name` in `preferred`, unless only `legacy` holds a file of that name.
    static std::string fileIn(const std::string& preferred, const std::string& legacy,
                              const std::string& name);

    // The running executable's own path (symlinks resolved), else `fallback`:
    // argv[0] names no folder when the program was started through PATH.
    static std::string executablePath(const std::string& fallback);

    // Creates `folder` and any missing parents readable by the owner alone
    // (folders that exist keep their mode). False, with the reason in `error`,
    // when it cannot be made.
    [[nodiscard]] static bool makePrivate(const std::string& folder, std::string& error);
    // For an sqlite:FILE database, makes FILE's folder; other databases need nothing here.
    [[nodiscard]] static bool prepareDatabaseFolder(const std::string& database, std::string& error);
};

} // namespace skyrift::server
