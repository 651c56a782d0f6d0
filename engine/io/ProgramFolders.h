// Where the running program and its per-user configuration live on this
// machine: the folder of the executable itself (so an installed tree finds
// its content relative to it, wherever it was installed or copied) and the
// XDG configuration folder for settings that hold secrets.
//
// Depends on: the C++ standard library and Linux's /proc/self/exe.
#pragma once

#include <string>

namespace e2d {

class ProgramFolders {
public:
    // The folder of the running executable, symlinks resolved, without a
    // trailing '/'; empty when the system cannot say.
    static std::string executableFolder();
    // $XDG_CONFIG_HOME/skyrift/ (an absolute value only), else ~/.config/skyrift/,
    // with a trailing '/'; not created here. Empty when no home folder is known.
    static std::string configFolder();
};

} // namespace e2d
