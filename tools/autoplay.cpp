// skyrift_autoplay: plays a level headless through the real game screen with a
// simple pilot, or replays a recorded finger, and prints the outcome and the
// controller's final-state hash.
//
//   skyrift_autoplay [--level G-L] [--seed N] [--max-seconds S] [--record FILE]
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

using namespace kt_game_skyrift::tools;

namespace {

constexpr const char* USAGE =
    "usage: skyrift_autoplay [--level G-L] [--seed N] [--max-seconds S] [--record FILE] [--replay FILE]\n"
    "       [--expect HASH] [--no-draw] [--assets DIR] [--verbose]\n";
constexpr int FRAMES_PER_SECOND = 60;

struct Request {
    LevelRun::Settings run;
    uint32_t seed = e2d::Random::DEFAULT_SEED;
    TouchStream replay;
    std::string recordPath;
    std::string expect;
};

bool readRequest(CommandLine& args, Request& request) {
    args.onlyKnown({"--level", "--seed", "--max-seconds", "--record", "--replay", "--expect", "--no-draw",
                    "--pilot-speed", "--pilot-lookahead", "--pilot-margin", "--assets", "--verbose"});
    Pilot::Settings& pilot = request.run.pilot;
    pilot.thumbSpeed =
        static_cast<float>(args.integer("--pilot-speed", static_cast<int>(pilot.thumbSpeed), 1, 40));
    pilot.lookahead = args.integer("--pilot-lookahead", pilot.lookahead, 1, 120);
    pilot.comfortable =
        static_cast<float>(args.integer("--pilot-margin", static_cast<int>(pilot.comfortable), 1, 200));
    request.run.draw = !args.has("--no-draw");
    args.level("--level", request.run.galaxyId, request.run.level);
    request.seed =
        static_cast<uint32_t>(args.integer("--seed", static_cast<int>(request.seed), 0, 2147483647));
    request.run.maxFrames = FRAMES_PER_SECOND * args.integer("--max-seconds", 600, 1, 24 * 3600);
    request.recordPath = args.text("--record");
    request.expect = args.text("--expect");
    if (!args.errors().empty()) return false;
    if (args.has("--replay")) {
        if (!request.replay.load(args.text("--replay"))) return false;
        if (args.has("--level") || args.has("--seed")) {
            std::fprintf(stderr, "note: a replay runs on its own level and seed (%d-%d, seed %u)\n",
                         request.replay.galaxyId, request.replay.level, request.replay.seed);
        }
        request.run.galaxyId = request.replay.galaxyId;
        request.run.level = request.replay.level;
        request.seed = request.replay.seed;
        request.run.replay = &request.replay;
    }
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
    CommandLine args(argc, argv, {"--verbose", "--no-draw"});
    Request request;
    if (!readRequest(args, request) || !args.positional().empty()) {
        for (const std::string& line : args.errors())
            std::fprintf(stderr, "%s\n", line.c_str());
        std::fputs(USAGE, stderr);
        return 2;
    }
    HeadlessGame::Options options;
    options.assetsDir = args.text("--assets");
    options.seed = request.seed;
    options.verbose = args.has("--verbose");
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
