// skyrift_pattern_viewer: one pattern document played headless by a real boss
// through the game's binding, drawn as bullet trails over a level background.
//
//   skyrift_pattern_viewer [PATTERN] [--level G-L] [--turns N] [--out FILE.png]
//       [--aim X,Y] [--boss ID] [--background IMAGE] [--still-boss] [--every K]
//       [--seed N] [--assets DIR] [--verbose] [--trails FILE] [--show-boxes]
//
// PATTERN is a file path or a name found through the game's search paths (the
// generated assets' copy); --level takes the level's pattern, boss and background,
// and the other flags override them. Prints one summary line. --trails writes
// every trail point as exact hexadecimal floats, one trail per line, so two
// builds' runs of the same pattern can be compared byte for byte. --show-boxes
// outlines the hit box of every bullet still flying at the end and marks the dead
// point at the aim as the craft carries it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "data/LevelData.h"
#include "data/LevelInfo.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "game/BulletMLManager.h"
#include "game/GameManager.h"
#include "support/HeadlessApp.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessGame.h"
#include "tools/HitBoxOverlay.h"
#include "tools/PatternTrace.h"
#include "tools/TrailPicture.h"

using namespace kt_game_skyrift;
using namespace kt_game_skyrift::tools;

namespace {

// Enough segments to read a trail's curve without drowning the picture.
constexpr int TARGET_SEGMENTS_PER_TRAIL = 300;

struct ViewRequest {
    std::string pattern;
    std::string background = "level_bg_1_1.png";
    std::string out;
    std::string trails;
    PatternTrace::Settings trace;
    int every = 0;
    int galaxyId = 0, level = 0;
    bool showHitBoxes = false;
};

struct ViewFlags {
    std::string level;
    std::string aim;
    int boss = 0;
    std::string background;
    std::string out;
};

void describeOptions(CommandLine& args, ViewRequest& request, ViewFlags& flags) {
    CLI::App& app = args.app();
    app.add_option("pattern", request.pattern, "A pattern file or name (else the level's)");
    app.add_option("--level", flags.level, "Take pattern, boss and background from level G-L")
        ->check(CommandLineParser::levelValidator());
    app.add_option("--turns", request.trace.turns, "Turns to run")
        ->check(CommandLineParser::wholeNumber(1, 1000000));
    app.add_option("--out", flags.out, "The picture to write (else PATTERN.png)");
    app.add_option("--aim", flags.aim, "Where the craft stands, X,Y")
        ->check(CommandLineParser::pointValidator());
    app.add_option("--boss", flags.boss, "Boss id")->check(CommandLineParser::wholeNumber(1, 1000000));
    app.add_option("--background", flags.background, "Background picture");
    app.add_flag("--still-boss", request.trace.stillBoss, "Keep the boss where it enters");
    app.add_option("--trails", request.trails, "Also write every trail point, exactly, to this file");
    app.add_option("--every", request.every, "Draw every K-th turn of a trail")
        ->check(CommandLineParser::wholeNumber(0, 100000));
    app.add_flag("--show-boxes", request.showHitBoxes, "Outline the bullets' hit boxes and mark the dead point");
}

// The level's pattern, boss and background, then whatever the flags say.
void applyLevelAndOverrides(const ViewFlags& flags, ViewRequest& request) {
    if (!flags.aim.empty()) request.trace.aim = CommandLine::readPoint(flags.aim);
    if (request.galaxyId > 0) {
        LevelInfo info;
        LevelData::readLevelInfo(info, request.galaxyId, request.level);
        if (request.pattern.empty()) request.pattern = info.bulletml_file;
        if (info.bossId > 0) request.trace.bossId = info.bossId;
        if (!info.background.empty()) request.background = info.background;
    }
    if (flags.boss > 0) request.trace.bossId = flags.boss;
    if (!flags.background.empty()) request.background = flags.background;
    if (request.out.empty()) {
        const std::string stem = std::filesystem::path(request.pattern).stem().string();
        request.out = flags.out.empty() ? (stem.empty() ? "pattern" : stem) + ".png" : flags.out;
    }
    if (request.every == 0) request.every = std::max(1, request.trace.turns / TARGET_SEGMENTS_PER_TRAIL);
}

std::string patternPath(const std::string& pattern) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(pattern, ignored))
        return std::filesystem::absolute(pattern).string();
    return pattern;
}

bool writeTrails(const std::string& path, const std::vector<PatternTrace::Trail>& trails) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "trails file \"%s\" cannot be written\n", path.c_str());
        return false;
    }
    for (const PatternTrace::Trail& trail : trails) {
        std::fprintf(file, "%d %d", static_cast<int>(trail.kind), trail.firstTurn);
        for (const e2d::Vec2& p : trail.points)
            std::fprintf(file, " %a,%a", static_cast<double>(p.x), static_cast<double>(p.y));
        std::fputc('\n', file);
    }
    return std::fclose(file) == 0;
}

int view(HeadlessGame& game, const ViewRequest& request) {
    std::unique_ptr<BulletMLParser> parser(
        BulletMLManager::getInstance()->parseML(patternPath(request.pattern)));
    if (!parser) {
        std::fprintf(stderr, "pattern \"%s\" could not be read or parsed\n", request.pattern.c_str());
        return 1;
    }
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Node* objects = TrailPicture::prepare(*scene, request.background);
    game.app().runScene(scene);
    PatternTrace trace(*objects, request.trace);
    if (!trace.begin(parser.get())) return 1;
    trace.run();
    TrailPicture::drawTrails(*scene, trace.trails(), request.trace.turns, request.every);
    TrailPicture::drawAimMarker(*scene, request.trace.aim);
    if (request.showHitBoxes) {
        HitBoxOverlay::draw(*objects, *GameManager::getInstance());
        e2d::DrawNode* mark = e2d::DrawNode::create();
        HitBoxOverlay::drawDeadPoint(*mark, request.trace.aim);
        objects->addChild(mark, 1001);
    }
    const bool saved = game.app().saveFrame(request.out);
    const bool dumped = request.trails.empty() || writeTrails(request.trails, trace.trails());
    const PatternTrace::Summary& s = trace.summary();
    std::printf("%s: turns %d, bullets fired %d, max alive %d, alive at end %d, boss %d%s -> %s\n",
                std::filesystem::path(request.pattern).filename().c_str(), s.turns, s.fired, s.maxAlive,
                s.aliveAtEnd, request.trace.bossId, s.patternFailed ? ", PATTERN FAILED" : "",
                saved ? request.out.c_str() : "(picture not saved)");
    return saved && dumped && !s.patternFailed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine args("skyrift_pattern_viewer", "Draws the trails of a bullet pattern as one picture");
    ViewRequest request;
    ViewFlags flags;
    HeadlessGame::Options options;
    describeOptions(args, request, flags);
    args.addGameOptions(options);
    ParseOutcome outcome = args.parse(argc, argv);
    if (outcome.proceed && request.pattern.empty() && flags.level.empty())
        outcome = ParseOutcome::usageError("skyrift_pattern_viewer", "give a PATTERN or --level G-L");
    if (!outcome.proceed) {
        CommandLineParser::print(outcome);
        return outcome.exitCode;
    }
    CommandLine::readLevel(flags.level, request.galaxyId, request.level);
    HeadlessGame game(options);
    if (!game.ready()) return 1;
    applyLevelAndOverrides(flags, request);
    return view(game, request);
}
