// Fuzzes the launch options of the game and of its tools: the input is split
// at NUL bytes into arguments and read by the game's command line, the
// engine's own option reader and a tool's command line with the options the
// tools share. Any arguments are accepted or refused with a usage error, and
// every value accepted must respect the range it was declared with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLineParser.h"
#include "app/LaunchRequest.h"
#include "engine/app/LaunchOptions.h"
#include "engine/base/Log.h"
#include "tools/CommandLine.h"

using namespace kt_game_skyrift;

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "launch options: %s\n", what);
    std::abort();
}

void requireSaneOutcome(const ParseOutcome& outcome) {
    require(outcome.proceed || outcome.exitCode == 0 || outcome.exitCode == ParseOutcome::USAGE_ERROR,
            "a refused command line leaves with an unexpected status");
    require(outcome.error.find('\n') == std::string::npos, "a usage error spans several lines");
}

void readGameCommandLine(const std::vector<std::string>& arguments) {
    const LaunchRequest::Environment environment{"", "/nonexistent-skyrift-assets", "/nonexistent-work", false};
    const LaunchCommand command = LaunchRequest::parseCommandLine(arguments, environment);
    requireSaneOutcome(command.outcome);
    if (!command.outcome.proceed) return;
    require(!command.options.frames || *command.options.frames > 0, "a frame count below 1 was accepted");
    require(!command.request.levelGiven || (command.request.galaxyId >= 1 && command.request.level >= 1),
            "a level below 1-1 was accepted");
}

void readEngineOptions(const std::vector<std::string>& arguments) {
    const e2d::LaunchOptions options = e2d::LaunchOptions::parse(arguments);
    require(!options.frames || *options.frames > 0, "the engine took a frame count below 1");
    const LaunchRequest request = LaunchRequest::fromOptions(options, "fallback/");
    require(!request.levelGiven || (request.galaxyId >= 1 && request.level >= 1),
            "a level below 1-1 was read");
}

void readToolCommandLine(const std::vector<std::string>& arguments) {
    tools::CommandLine args("skyrift_tool", "fuzzed");
    tools::HeadlessGame::Options options;
    args.addGameOptions(options);
    std::string level, aim;
    int turns = 7;
    bool noDraw = false;
    args.app().add_option("--level", level)->check(CommandLineParser::levelValidator());
    args.app().add_option("--aim", aim)->check(CommandLineParser::pointValidator());
    args.app().add_option("--turns", turns)->check(CommandLineParser::wholeNumber(1, 1000000));
    args.app().add_flag("--no-draw", noDraw);
    const ParseOutcome outcome = args.parse(arguments, "/nonexistent-work");
    requireSaneOutcome(outcome);
    // The content folder does not exist here, so a tool never proceeds; what the
    // validators let through is read all the same, as the tool would.
    require(turns >= 1 && turns <= 1000000, "--turns out of its range");
    int galaxyId = 0, levelNumber = 0;
    if (!level.empty()) tools::CommandLine::readLevel(level, galaxyId, levelNumber);
    const e2d::Vec2 point = aim.empty() ? e2d::Vec2() : tools::CommandLine::readPoint(aim);
    (void)point;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    readGameCommandLine(arguments);
    readEngineOptions(arguments);
    readToolCommandLine(arguments);
    return 0;
}
