// skyrift_pattern_viewer: one pattern document played headless by a real boss
// through the game's binding, drawn as bullet trails over a level background.
//
//   skyrift_pattern_viewer [PATTERN] [--level G-L] [--turns N] [--out FILE.png]
//       [--aim X,Y] [--boss ID] [--background IMAGE] [--still-boss] [--every K]
//       [--seed N] [--assets DIR] [--verbose] [--trails FILE]
//
// PATTERN is a file path or a name found through the game's search paths (the
// generated assets' copy); --level takes the level's pattern, boss and background,
// and the other flags override them. Prints one summary line. --trails writes
// every trail point as exact hexadecimal floats, one trail per line, so two
// builds' runs of the same pattern can be compared byte for byte.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "data/LevelData.h"
#include "data/LevelInfo.h"
#include "engine/scene/Scene.h"
#include "game/BulletMLManager.h"
#include "support/HeadlessApp.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessGame.h"
#include "tools/PatternTrace.h"
#include "tools/TrailPicture.h"

using namespace kt_game_skyrift;
using namespace kt_game_skyrift::tools;

namespace {

constexpr const char* USAGE =
    "usage: skyrift_pattern_viewer [PATTERN] [--level G-L] [--turns N] [--out FILE.png] [--aim X,Y]\n"
    "       [--boss ID] [--background IMAGE] [--still-boss] [--every K] [--seed N] [--assets DIR] "
    "[--verbose] [--trails FILE]\n";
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
};

bool readRequest(CommandLine& args, ViewRequest& request) {
    args.onlyKnown({"--level", "--turns", "--out", "--aim", "--boss", "--background", "--still-boss",
                    "--every", "--seed", "--assets", "--verbose", "--trails"});
    if (!args.positional().empty()) request.pattern = args.positional().front();
    args.level("--level", request.galaxyId, request.level);
    request.trace.turns = args.integer("--turns", request.trace.turns, 1, 1000000);
    request.trace.aim = args.point("--aim", request.trace.aim);
    request.trace.stillBoss = args.has("--still-boss");
    request.every = args.integer("--every", 0, 0, 100000);
    request.trails = args.text("--trails");
    return args.errors().empty();
}

// The level's pattern, boss and background, then whatever the flags say.
void applyLevelAndOverrides(CommandLine& args, ViewRequest& request) {
    if (request.galaxyId > 0) {
        LevelInfo info;
        LevelData::readLevelInfo(info, request.galaxyId, request.level);
        if (request.pattern.empty()) request.pattern = info.bulletml_file;
        if (info.bossId > 0) request.trace.bossId = info.bossId;
        if (!info.background.empty()) request.background = info.background;
    }
    request.trace.bossId = args.integer("--boss", request.trace.bossId, 1, 1000000);
    request.background = args.text("--background", request.background);
    if (request.out.empty()) {
        const std::string stem = std::filesystem::path(request.pattern).stem().string();
        request.out = args.text("--out", (stem.empty() ? "pattern" : stem) + ".png");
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
    CommandLine args(argc, argv, {"--still-boss", "--verbose"});
    ViewRequest request;
    const bool valid = readRequest(args, request);
    HeadlessGame::Options options;
    options.assetsDir = args.text("--assets");
    options.seed =
        static_cast<uint32_t>(args.integer("--seed", static_cast<int>(options.seed), 0, 2147483647));
    options.verbose = args.has("--verbose");
    if (!valid || !args.errors().empty() || (request.pattern.empty() && request.galaxyId == 0)) {
        for (const std::string& line : args.errors())
            std::fprintf(stderr, "%s\n", line.c_str());
        std::fputs(USAGE, stderr);
        return 2;
    }
    HeadlessGame game(options);
    if (!game.ready()) return 1;
    applyLevelAndOverrides(args, request);
    return view(game, request);
}
