// CommandLine: a tool's command line, with the game's manners (--help,
// --version, one-line errors and exit status 2; see CommandLineParser), plus
// the options every tool that boots the game shares: --assets DIR, --seed N
// and --verbose. The content folder is resolved as the game resolves it
// (flag, then $SKYRIFT_ASSETS, then the build's), made absolute, and refused
// when it does not hold the game's files.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLineParser.h"
#include "engine/base/Geometry.h"
#include "tools/HeadlessGame.h"

namespace kt_game_skyrift::tools {

class CommandLine {
public:
    CommandLine(const std::string& program, const std::string& description);

    CLI::App& app() { return parser_.app(); }

    // Adds --assets, --seed and --verbose, bound to `options`.
    void addGameOptions(HeadlessGame::Options& options);
    // `arguments` exclude the program name; relative folders are taken from `workingDir`.
    ParseOutcome parse(const std::vector<std::string>& arguments, const std::string& workingDir);
    // The same for main(): the working folder is the process's.
    ParseOutcome parse(int argc, char** argv);

    // Readers of values the validators have already accepted.
    static void readLevel(const std::string& text, int& galaxyId, int& level);
    static e2d::Vec2 readPoint(const std::string& text);

private:
    CommandLineParser parser_;
    HeadlessGame::Options* gameOptions_ = nullptr;
};

} // namespace kt_game_skyrift::tools
