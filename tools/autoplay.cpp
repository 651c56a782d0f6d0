// skyrift_autoplay: plays a level headless through the real game screen with a
// simple pilot, or replays a recorded finger, and prints the outcome and the
// controller's final-state hash.
//
//   skyrift_autoplay [--help] [--version] [--level G-L] [--seed N] [--max-seconds S] [--record FILE]
//       [--replay FILE] [--expect HASH] [--no-draw] [--assets DIR] [--verbose]
//
// --record writes the pilot's touch stream (with the level and seed); --replay
// feeds a stream back instead of the pilot, on the stream's level and seed.
// --expect compares the state hash (hex) and fails the run on a mismatch.
// --no-draw skips drawing the frames (far faster; the outcome is the same).
// Exit status: 0 done (and the hash as expected), 1 the run could not be made or
// the hash differs, 2 bad arguments.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "tools/CommandLine.h"
#include "tools/HeadlessGame.h"
#include "tools/LevelRun.h"
#include "tools/TouchStream.h"

using namespace kt_game_skyrift;
using namespace kt_game_skyrift::tools;

namespace {

constexpr int FRAMES_PER_SECOND = 60;

struct Request {
    LevelRun::Settings run;
    uint32_t seed = e2d::Random::DEFAULT_SEED;
    TouchStream replay;
    std::string recordPath;
    std::string expect;
};

struct PlayFlags {
    std::string level;
    std::string replayPath;
    int maxSeconds = 600;
    bool noDraw = false;
};

void describeOptions(CommandLine& args, Request& request, PlayFlags& flags) {
    CLI::App& app = args.app();
    Pilot::Settings& pilot = request.run.pilot;
    app.add_option("--level", flags.level, "The level to play, G-L")
        ->check(CommandLineParser::levelValidator());
    app.add_option("--max-seconds", flags.maxSeconds, "Give up after S seconds of play")
        ->check(CommandLineParser::wholeNumber(1, 24 * 3600));
    app.add_option("--record", request.recordPath, "Write the pilot's touch stream to FILE");
    app.add_option("--replay", flags.replayPath, "Feed a recorded touch stream instead of the pilot");
    app.add_option("--expect", request.expect, "Fail unless the state hash (hex) is this");
    app.add_flag("--no-draw", flags.noDraw, "Skip drawing the frames (same outcome, far faster)");
    app.add_option("--pilot-speed", pilot.thumbSpeed, "Pilot thumb speed")->check(CLI::Range(1.0f, 40.0f));
    app.add_option("--pilot-lookahead", pilot.lookahead, "Pilot lookahead in steps")
        ->check(CommandLineParser::wholeNumber(1, 120));
    app.add_option("--pilot-margin", pilot.comfortable, "Pilot comfort margin")
        ->check(CLI::Range(1.0f, 200.0f));
}

// A replay runs on its own level and seed.
bool applyReplay(const PlayFlags& flags, Request& request) {
    if (flags.replayPath.empty()) return true;
    if (!request.replay.load(flags.replayPath)) return false;
    if (!flags.level.empty()) {
        std::fprintf(stderr, "note: a replay runs on its own level and seed (%d-%d, seed %u)\n",
                     request.replay.galaxyId, request.replay.level, request.replay.seed);
    }
    request.run.galaxyId = request.replay.galaxyId;
    request.run.level = request.replay.level;
    request.seed = request.replay.seed;
    request.run.replay = &request.replay;
    return true;
}

void printOutcome(const Request& request, const LevelRun::Outcome& o) {
    const char* verdict = !o.finished ? "UNFINISHED" : (o.won ? "WIN" : "LOSS");
    std::printf(
        "level %d-%d seed %u (%s): %s at %d s, %d stars, gold %d + bonus %d, hits taken %d (craft hp %d), "
        "boss hp %d/%d, %d frames, %d steps, peak bullets %d\n",
        request.run.galaxyId, request.run.level, request.seed, request.run.replay ? "replay" : "pilot",
        verdict, o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken, o.craftHp, o.bossHp, o.bossMaxHp, o.frames,
        o.steps, o.peakBullets);
    std::printf("state hash %016" PRIx64 "\ntrace hash %016" PRIx64 "\n", o.stateHash, o.traceHash);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine args("skyrift_autoplay",
                     "Plays a level headless with a simple pilot, or replays a recorded finger");
    Request request;
    PlayFlags flags;
    HeadlessGame::Options options;
    describeOptions(args, request, flags);
    args.addGameOptions(options);
    const ParseOutcome parsed = args.parse(argc, argv);
    if (!parsed.proceed) {
        CommandLineParser::print(parsed);
        return parsed.exitCode;
    }
    request.run.draw = !flags.noDraw;
    request.run.maxFrames = FRAMES_PER_SECOND * flags.maxSeconds;
    if (!flags.level.empty()) CommandLine::readLevel(flags.level, request.run.galaxyId, request.run.level);
    request.seed = options.seed;
    if (!applyReplay(flags, request)) return 1;
    options.seed = request.seed;
    HeadlessGame game(options);
    if (!game.ready()) return 1;

    TouchStream recorded;
    recorded.galaxyId = request.run.galaxyId;
    recorded.level = request.run.level;
    recorded.seed = request.seed;
    const LevelRun::Outcome outcome = LevelRun(request.run).play(game, &recorded);
    if (outcome.frames == 0) return 1;
    printOutcome(request, outcome);
    if (!request.recordPath.empty()) {
        if (!recorded.save(request.recordPath)) return 1;
        std::printf("recorded %zu touch events to %s\n", recorded.events.size(), request.recordPath.c_str());
    }
    if (!request.expect.empty()) {
        const uint64_t expected = std::strtoull(request.expect.c_str(), nullptr, 16);
        if (expected != outcome.stateHash) {
            std::printf("state hash differs from the expected %016" PRIx64 "\n", expected);
            return 1;
        }
    }
    return 0;
}
