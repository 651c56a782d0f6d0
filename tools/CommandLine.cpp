// CommandLine: see the header.
#include "tools/CommandLine.h"

#include <cstdlib>
#include <filesystem>

#include "app/LaunchRequest.h"

namespace kt_game_skyrift::tools {

// Wraps the shared parser for the tools and completes the content folder once the arguments are
// read. Options are bound to the caller's own structure, so parsing writes straight into it. Game
// options must therefore be added before parsing, and the folder is resolved and checked only if
// they were.
CommandLine::CommandLine(const std::string& program, const std::string& description)
    : parser_(program, description) {}

void CommandLine::addGameOptions(HeadlessGame::Options& options) {
    // The pointer is kept and written through in parse, so the options must outlive it.
    gameOptions_ = &options;
    app().add_option("--assets", options.assetsDir,
                     "The content folder (else $SKYRIFT_ASSETS, else the build's)");
    app()
        .add_option("--seed", options.seed, "Seed both random sources")
        ->check(CommandLineParser::wholeNumber(0, 2147483647));
    app().add_flag("--verbose", options.verbose, "Show the game's debug log as well");
}

ParseOutcome CommandLine::parse(const std::vector<std::string>& arguments, const std::string& workingDir) {
    ParseOutcome outcome = parser_.parse(arguments);
    // When parsing alone settles the run, the folder is not looked at.
    if (!outcome.proceed || !gameOptions_) return outcome;
    std::string& assets = gameOptions_->assetsDir;
    // The resolved path replaces the caller's value: "data" given in /work becomes /work/data.
    assets = CommandLineParser::absoluteFrom(HeadlessGame::resolveAssetsDir(assets), workingDir);
    const std::string problem = LaunchRequest::checkContentFolder(assets);
    if (!problem.empty()) return ParseOutcome::usageError(parser_.program(), problem);
    return outcome;
}

ParseOutcome CommandLine::parse(int argc, char** argv) {
    std::error_code error;
    // argv + 1 skips the program name, so argc must be at least 1.
    return parse(std::vector<std::string>(argv + 1, argv + argc),
                 std::filesystem::current_path(error).string());
}

void CommandLine::readLevel(const std::string& text, int& galaxyId, int& level) {
    if (!LaunchRequest::parseLevel(text, galaxyId, level)) {
        galaxyId = 0;
        level = 0;
    }
}

e2d::Vec2 CommandLine::readPoint(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return e2d::Vec2();
    // "240,400" gives (240, 400); text without a comma has already returned a default point.
    return e2d::Vec2(std::strtof(text.substr(0, comma).c_str(), nullptr),
                     std::strtof(text.substr(comma + 1).c_str(), nullptr));
}

} // namespace kt_game_skyrift::tools
