// skyrift_autoplay: plays a level headless through the real game screen with a
// simple pilot, or replays a recorded finger, and prints the outcome and the
// controller's final-state hash; or plays the whole campaign.
//
//   skyrift_autoplay [--help] [--version] [--level G-L] [--seed N] [--max-seconds S] [--record FILE]
//       [--replay FILE] [--expect HASH] [--no-draw] [--pilot strong|weak|still] [--assets DIR] [--verbose]
//       [--capture FRAME:FILE ...] [--show-boxes] [--gear CRAFT:LV,BULLET:LV] [--audio]
//       [--shot-at-peak FILE.png]
//   skyrift_autoplay --campaign [--through G-L] [--max-attempts N] [--keep-going] [--no-shop] [--csv FILE]
//       [--plot FILE.png] [--pilot strong|weak|still] [--seed N] [--max-seconds S]
//       [--busiest DIR [--show-boxes]]
//
// --campaign plays every level in order from a fresh guest profile (never
// drawing), flies a lost level again, and spends the gold between attempts
// through the guest shop (see CampaignShopper); one line per attempt, then a
// summary. --no-shop keeps the starting equipment throughout.
// --record writes the pilot's touch stream (with the level and seed); --replay
// feeds a stream back instead of the pilot, on the stream's level and seed.
// --expect compares the state hash (hex) and fails the run on a mismatch.
// --no-draw skips drawing the frames (far faster; the outcome is the same).
// --capture saves the picture after a frame (the outcome line names the frame of
// the most bullets, so a second run can capture the busiest moment); with
// --show-boxes the pictures show every bullet's hit box and the dead point.
// --gear flies the given craft and bullet type at the given levels. --audio plays
// sound and music on SDL's audio device (SDL_AUDIODRIVER=disk writes the mix to a
// file) with frames paced in real time, and names the most shot voices at once.
// --shot-at-peak plays the level twice from the same seeds: once to find its
// busiest frame (most live enemy bullets), then again to save that frame.
// Exit status: 0 done (and the hash as expected; a campaign finished), 1 the
// run could not be made, the hash differs or the campaign stopped short, 2 bad
// arguments.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "game/BattleFeedback.h"
#include "bulletml/BulletMLRunner.h"
#include "engine/base/Random.h"
#include "tools/Campaign.h"
#include "tools/CampaignPlot.h"
#include "tools/CampaignReport.h"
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
    std::string shotPath;
};

struct PlayFlags {
    std::string level;
    std::string replayPath;
    std::string pilot = "strong";
    // Refinements of the named pilot; 0 (or -1 for the delay): the pilot's own.
    float pilotSpeed = 0;
    int pilotLookahead = 0;
    float pilotMargin = 0;
    int pilotDelay = -1;
    float pilotPost = 0;
    int pilotAttention = -1;
    int maxSeconds = 600;
    bool noDraw = false;
    std::vector<std::string> captures;
    bool showHitBoxes = false;
    std::string gear;
    bool audio = false;
};

struct CampaignFlags {
    bool on = false;
    std::string through;
    std::string csvPath;
    std::string plotPath;
    std::string busiestDir;
    int maxAttempts = 8;
    bool noShop = false;
    bool keepGoing = false;
};

void describeCampaign(CommandLine& args, CampaignFlags& flags) {
    CLI::App& app = args.app();
    app.add_flag("--campaign", flags.on, "Play the whole campaign from a fresh guest profile");
    app.add_option("--through", flags.through, "Campaign: stop after this level, G-L")
        ->check(CommandLineParser::levelValidator());
    app.add_option("--max-attempts", flags.maxAttempts, "Campaign: give up on a level after N attempts")
        ->check(CommandLineParser::wholeNumber(1, 100));
    app.add_flag("--keep-going", flags.keepGoing, "Campaign: after the last attempt at a level, go on");
    app.add_flag("--no-shop", flags.noShop, "Campaign: never spend; fly the starting equipment");
    app.add_option("--csv", flags.csvPath, "Campaign: write the attempts to FILE as CSV");
    app.add_option("--plot", flags.plotPath, "Campaign: draw time, gold and bullets to FILE.png");
    app.add_option("--busiest", flags.busiestDir,
                   "Campaign: save each attempt's busiest moment to DIR (with --show-boxes: hit boxes too)");
}

void describeOptions(CommandLine& args, Request& request, PlayFlags& flags) {
    CLI::App& app = args.app();
    app.add_option("--level", flags.level, "The level to play, G-L")
        ->check(CommandLineParser::levelValidator());
    app.add_option("--max-seconds", flags.maxSeconds, "Give up after S seconds of play")
        ->check(CommandLineParser::wholeNumber(1, 24 * 3600));
    app.add_option("--record", request.recordPath, "Write the pilot's touch stream to FILE");
    app.add_option("--replay", flags.replayPath, "Feed a recorded touch stream instead of the pilot");
    app.add_option("--expect", request.expect, "Fail unless the state hash (hex) is this");
    app.add_option("--shot-at-peak", request.shotPath, "Save the level's busiest frame to FILE.png");
    app.add_flag("--no-draw", flags.noDraw, "Skip drawing the frames (same outcome, far faster)");
    app.add_option("--capture", flags.captures, "Save the picture after frame N to FILE (N:FILE; repeatable)");
    app.add_flag("--show-boxes", flags.showHitBoxes, "Captures show the bullets' hit boxes and the dead point");
    app.add_option("--gear", flags.gear, "Fly this craft and bullet type at these levels: CRAFT:LV,BULLET:LV");
    app.add_flag("--audio", flags.audio,
                 "Play sound and music on the SDL audio device (SDL_AUDIODRIVER) in real time; "
                 "prints the most shot voices heard at once");
    app.add_option("--pilot", flags.pilot, "The pilot: strong, weak (slower, late) or still (never moves)")
        ->check(CLI::IsMember({"strong", "weak", "still"}));
    app.add_option("--pilot-speed", flags.pilotSpeed, "Pilot thumb speed")->check(CLI::Range(1.0f, 40.0f));
    app.add_option("--pilot-lookahead", flags.pilotLookahead, "Pilot lookahead in steps")
        ->check(CommandLineParser::wholeNumber(1, 120));
    app.add_option("--pilot-margin", flags.pilotMargin, "Pilot comfort margin")
        ->check(CLI::Range(1.0f, 200.0f));
    app.add_option("--pilot-post", flags.pilotPost, "Height of the pilot's post (its dead point)")
        ->check(CLI::Range(1.0f, 700.0f));
    app.add_option("--pilot-attention", flags.pilotAttention,
                   "How many of the nearest bullets the pilot watches")
        ->check(CommandLineParser::wholeNumber(0, 10000));
    app.add_option("--pilot-delay", flags.pilotDelay, "Pilot reaction delay in frames")
        ->check(CommandLineParser::wholeNumber(0, 120));
}

// "N:FILE" pairs; a malformed one is reported and stops the run before it starts.
bool readCaptures(const PlayFlags& flags, LevelRun::Settings& run) {
    for (const std::string& text : flags.captures) {
        const size_t colon = text.find(':');
        char* end = nullptr;
        const long frame = colon == std::string::npos ? -1 : std::strtol(text.c_str(), &end, 10);
        if (frame < 0 || end != text.c_str() + colon || colon + 1 >= text.size()) {
            std::fprintf(stderr, "--capture wants FRAME:FILE, not \"%s\"\n", text.c_str());
            return false;
        }
        run.captures.emplace_back(static_cast<int>(frame), text.substr(colon + 1));
    }
    run.showHitBoxes = flags.showHitBoxes;
    return true;
}

// "CRAFT:LV,BULLET:LV": owned, equipped and upgraded to those levels.
bool applyGear(const std::string& gear) {
    if (gear.empty()) return true;
    int craft = 0, craftLevel = 0, bullet = 0, bulletLevel = 0;
    char tail = 0;
    if (std::sscanf(gear.c_str(), "%d:%d,%d:%d%c", &craft, &craftLevel, &bullet, &bulletLevel, &tail) != 4 ||
        !CraftData::list.count(craft) || !BulletData::list.count(bullet) || craftLevel < 1 || bulletLevel < 1) {
        std::fprintf(stderr, "--gear wants CRAFT:LEVEL,BULLET:LEVEL of the catalogues, not \"%s\"\n", gear.c_str());
        return false;
    }
    UserInfo* profile = UserInfo::getInstance();
    profile->craftId = craft;
    profile->bulletId = bullet;
    profile->ownedCrafts = {craft};
    profile->ownedBullets = {bullet};
    profile->craftLevels[craft] = craftLevel;
    profile->bulletLevels[bullet] = bulletLevel;
    return true;
}

// Sound from here on through the device SDL picks, with music and effects switched on.
void switchSoundOn() {
    e2d::AudioEngine::useSilentBackend(false);
    e2d::AudioEngine::getInstance().end();
    AppConst::hasSound = true;
    AppConst::hasMusic = true;
}

void printVoices() {
    const BulletInfo bullet = BulletData::getBulletInfo(UserInfo::getInstance()->bulletId);
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    std::printf("audio: %s, shot sound %s: at most %d voices at once (limit %d)\n",
                audio.isSilent() ? "silent" : "device", bullet.sfx.c_str(), audio.peakVoices(bullet.sfx),
                BattleFeedback::SHOT_VOICES);
}

Pilot::Settings refinedPilot(const PlayFlags& flags) {
    Pilot::Settings pilot = Pilot::Settings::named(flags.pilot).value_or(Pilot::Settings::strong());
    if (flags.pilotSpeed > 0) pilot.thumbSpeed = flags.pilotSpeed;
    if (flags.pilotLookahead > 0) pilot.lookahead = flags.pilotLookahead;
    if (flags.pilotMargin > 0) pilot.comfortable = flags.pilotMargin;
    if (flags.pilotDelay >= 0) pilot.reactionDelay = flags.pilotDelay;
    if (flags.pilotPost > 0) pilot.postHeight = flags.pilotPost;
    if (flags.pilotAttention >= 0) pilot.attention = flags.pilotAttention;
    return pilot;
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
        "boss hp %d/%d, %d frames, %d steps, peak bullets %d at frame %d\n",
        request.run.galaxyId, request.run.level, request.seed, request.run.replay ? "replay" : "pilot",
        verdict, o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken, o.craftHp, o.bossHp, o.bossMaxHp, o.frames,
        o.steps, o.peakBullets, o.peakFrame);
    std::printf("state hash %016" PRIx64 "\ntrace hash %016" PRIx64 "\n", o.stateHash, o.traceHash);
}

int playCampaign(const CampaignFlags& flags, const Request& request, HeadlessGame& game) {
    Campaign::Settings settings;
    settings.run = request.run;
    settings.run.draw = false;
    settings.seed = request.seed;
    settings.maxAttempts = flags.maxAttempts;
    settings.shop = !flags.noShop;
    settings.keepGoing = flags.keepGoing;
    settings.busiestPicturesDir = flags.busiestDir;
    if (!flags.through.empty())
        CommandLine::readLevel(flags.through, settings.lastGalaxy, settings.lastLevel);
    const std::vector<Campaign::Attempt> attempts =
        Campaign(settings).play(game, [](const Campaign::Attempt& attempt) {
            std::printf("%s\n", CampaignReport::line(attempt).c_str());
            std::fflush(stdout);
        });
    const Campaign::Summary summary = Campaign::summarise(attempts);
    std::printf("%s\n", CampaignReport::summary(summary).c_str());
    std::printf("%s\n", CampaignReport::curveText(CampaignReport::curve(attempts)).c_str());
    bool written = true;
    if (!flags.csvPath.empty()) written = CampaignReport::writeCsv(flags.csvPath, attempts);
    if (!flags.plotPath.empty()) {
        const std::string csv = flags.csvPath.empty() ? flags.plotPath + ".csv" : flags.csvPath;
        written = (flags.csvPath.empty() ? CampaignReport::writeCsv(csv, attempts) : written) &&
                  CampaignPlot::draw(csv, flags.plotPath) && written;
    }
    return summary.completed && written ? 0 : 1;
}

// Both random sources from the seed, so that two plays of the level are the same play.
void reseed(uint32_t seed) {
    e2d::Random::seed(seed);
    BulletMLRunner::setRandSeed(static_cast<long>(seed & 0x7fffffff));
}

int shootPeak(const Request& request, HeadlessGame& game) {
    LevelRun::Settings run = request.run;
    run.draw = false;
    reseed(request.seed);
    const LevelRun::Outcome first = LevelRun(run).play(game);
    if (first.frames == 0) return 1;
    run.draw = true;
    run.captureFrame = first.peakFrame;
    run.capturePath = request.shotPath;
    reseed(request.seed);
    const LevelRun::Outcome second = LevelRun(run).play(game);
    std::printf("level %d-%d: %d live bullets at frame %d (%2.0f %% from fire #%d, largest ring %2.0f %%), saved to "
                "%s\n",
                run.galaxyId, run.level, second.peakBullets, first.peakFrame, 100 * second.busiest.element,
                second.busiest.elementFire, 100 * second.busiest.ring, request.shotPath.c_str());
    return second.peakBullets == first.peakBullets ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine args("skyrift_autoplay",
                     "Plays a level headless with a simple pilot, or replays a recorded finger");
    Request request;
    PlayFlags flags;
    CampaignFlags campaign;
    HeadlessGame::Options options;
    describeOptions(args, request, flags);
    describeCampaign(args, campaign);
    args.addGameOptions(options);
    const ParseOutcome parsed = args.parse(argc, argv);
    if (!parsed.proceed) {
        CommandLineParser::print(parsed);
        return parsed.exitCode;
    }
    request.run.pilot = refinedPilot(flags);
    request.run.draw = !flags.noDraw;
    if (!readCaptures(flags, request.run)) return 2;
    request.run.maxFrames = FRAMES_PER_SECOND * flags.maxSeconds;
    if (!flags.level.empty()) CommandLine::readLevel(flags.level, request.run.galaxyId, request.run.level);
    request.seed = options.seed;
    if (!applyReplay(flags, request)) return 1;
    options.seed = request.seed;
    HeadlessGame game(options);
    if (!game.ready()) return 1;
    if (campaign.on) return playCampaign(campaign, request, game);
    if (!applyGear(flags.gear)) return 2;
    if (flags.audio) {
        switchSoundOn();
        request.run.realTime = true;
    }
    if (!request.shotPath.empty()) return shootPeak(request, game);

    TouchStream recorded;
    recorded.galaxyId = request.run.galaxyId;
    recorded.level = request.run.level;
    recorded.seed = request.seed;
    const LevelRun::Outcome outcome = LevelRun(request.run).play(game, &recorded);
    if (outcome.frames == 0) return 1;
    printOutcome(request, outcome);
    if (flags.audio) printVoices();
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
