// The command line of skyrift-server: serving (no sub-command), and the
// operator's sub-commands "init", "news add TEXT", "news list" and "ledger-check".
// Depends on: CLI11.
#pragma once

#include <string>
#include <vector>

#include "server/app/ServerOptions.h"

namespace skyrift::server {

struct Command {
    // Exit statuses of every executable: 0 done, 1 a failure at run time, 2 bad usage.
    static constexpr int RUN_FAILURE = 1;
    static constexpr int USAGE_ERROR = 2;

    enum Kind { Serve, Init, NewsAdd, NewsList, LedgerCheck, Exit } kind = Serve;
    ServerOptions options;
    // The settings file the options were read from (it may not exist yet),
    // and whether the operator named it (--settings or SKYRIFT_SETTINGS).
    std::string settingsPath;
    bool settingsNamed = false;
    std::string newsText;
    // For Exit: the status to leave with (0 after --help or --version).
    int exitStatus = 0;
};

class CommandLine {
public:
    // Defaults, then the settings file (--settings, else SKYRIFT_SETTINGS, else
    // the data folder's), then the environment, then the options given.
    static Command parse(const std::vector<std::string>& arguments);
};

} // namespace skyrift::server
