// Fuzzes the launch options of the game and of its tools: the input is split
// at NUL bytes into arguments and read by the game's option parser and the
// tools' flag reader. Every value read must respect the range it was read
// with, whatever the command line held.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/LaunchRequest.h"
#include "engine/app/LaunchOptions.h"
#include "engine/base/Log.h"
#include "tools/CommandLine.h"

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "launch options: %s\n", what);
    std::abort();
}

void readGameOptions(const std::vector<std::string>& arguments) {
    const e2d::LaunchOptions options = e2d::LaunchOptions::parse(arguments);
    require(!options.frames || *options.frames > 0, "a frame count below 1 was accepted");
    const auto request = kt_game_skyrift::LaunchRequest::fromOptions(options, "fallback/");
    require(!request.levelGiven || (request.galaxyId >= 1 && request.level >= 1),
            "a level below 1-1 was accepted");
    require(!request.assetsDir.empty(), "no content folder");
}

void readToolFlags(std::vector<std::string> arguments) {
    std::vector<char*> argv{const_cast<char*>("tool")};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    kt_game_skyrift::tools::CommandLine args(static_cast<int>(argv.size() - 1), argv.data(),
                                             {"--verbose", "--no-draw", "--still-boss"});
    (void)args.onlyKnown({"--level", "--seed", "--turns", "--aim", "--record", "--replay", "--verbose"});
    const int turns = args.integer("--turns", 7, 1, 1000000);
    require(turns >= 1 && turns <= 1000000, "--turns out of its range");
    int galaxyId = 0, level = 0;
    if (args.level("--level", galaxyId, level)) {
        require(galaxyId >= 1 && level >= 1 && galaxyId <= 1000 && level <= 1000, "--level out of its range");
    }
    (void)args.point("--aim", e2d::Vec2(1, 2));
    (void)args.text("--record");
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
    readGameOptions(arguments);
    readToolFlags(arguments);
    return 0;
}
