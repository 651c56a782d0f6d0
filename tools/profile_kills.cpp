// skyrift_profile_kills: kills a process saving the player's profile, again
// and again, and prints what the store held after each kill (see
// ProfileKillRun). Every store read back must be one whole generation.
//
//   skyrift_profile_kills [--help] [--version] [--kills N] [--seed N] [--max-delay-us U]
//
// Exit status: 0 no store was torn or mixed, 1 one was, 2 bad arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tools/CommandLine.h"
#include "tools/ProfileKillRun.h"

using namespace kt_game_skyrift;
using namespace kt_game_skyrift::tools;

namespace {

void quiet(const std::string&) {}

} // namespace

int main(int argc, char** argv) {
    CommandLine args("skyrift_profile_kills",
                     "Kills a process while it saves the profile and checks the store");
    int kills = 1000;
    int seed = 1;
    int maxDelay = 20000;
    args.app()
        .add_option("--kills", kills, "Rounds to run")
        ->check(CommandLineParser::wholeNumber(1, 1000000));
    args.app()
        .add_option("--seed", seed, "Seed of the kill delays")
        ->check(CommandLineParser::wholeNumber(0, 2147483647));
    args.app()
        .add_option("--max-delay-us", maxDelay, "Longest wait before a kill, in microseconds")
        ->check(CommandLineParser::wholeNumber(0, 10000000));
    const ParseOutcome parsed = args.parse(argc, argv);
    if (!parsed.proceed) {
        CommandLineParser::print(parsed);
        return parsed.exitCode;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "skyrift-kills-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        return 1;
    }
    e2d::setLogSink(quiet);
    const ProfileKillRun::Figures f =
        ProfileKillRun::run(folder, kills, static_cast<uint32_t>(seed), maxDelay);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf("kills %d\nkilled before the first save %d\nwhole stores read back %d\n"
                "rounds that advanced the store %d\nhighest generation saved %d\n"
                "unreadable stores %d\nmixed stores %d\nstores older than one seen before %d\n",
                f.kills, f.beforeFirstSave, f.whole, f.advanced, f.highestGeneration, f.unreadable, f.mixed,
                f.wentBack);
    return f.faults() == 0 ? 0 : 1;
}
