// A recorded level run replayed headless through the real game screen must end
// in the committed state; and runs are reproducible to the bit: the same seed
// and finger give the same digests, another seed or a changed finger do not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/HeadlessGame.h"
#include "tools/LevelRun.h"
#include "tools/TouchStream.h"

namespace kt_game_skyrift::tools {
namespace {

const std::string REPLAY_DIR = std::string(SKYRIFT_SOURCE_DIR) + "/tests/replay/";

struct Digests {
    uint64_t state = 0;
    uint64_t trace = 0;
};

// The "state hash" and "trace hash" lines of an expectation file.
bool readDigests(const std::string& path, Digests& out) {
    std::ifstream in(path);
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        found += std::sscanf(line.c_str(), "state hash %" SCNx64, &out.state) == 1;
        found += std::sscanf(line.c_str(), "trace hash %" SCNx64, &out.trace) == 1;
    }
    return found == 2;
}

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

LevelRun::Outcome play(const TouchStream* replay, int galaxyId, int level, uint32_t seed, int maxFrames,
                       TouchStream* recorded = nullptr, bool draw = true) {
    HeadlessGame::Options options;
    options.seed = seed;
    HeadlessGame game(options);
    EXPECT_TRUE(game.ready());
    LevelRun::Settings settings;
    settings.galaxyId = galaxyId;
    settings.level = level;
    settings.maxFrames = maxFrames;
    settings.replay = replay;
    settings.draw = draw;
    return LevelRun(settings).play(game, recorded);
}

TEST(LevelReplay, RecordedRunEndsInTheCommittedState) {
    TouchStream stream;
    ASSERT_TRUE(stream.load(REPLAY_DIR + "level_1_1.touches"));
    Digests expected;
    ASSERT_TRUE(readDigests(REPLAY_DIR + "level_1_1.hash", expected));

    const LevelRun::Outcome outcome = play(&stream, stream.galaxyId, stream.level, stream.seed, 60 * 600);
    // The recording flies the whole level; a replay that runs out of finger
    // before the end has already gone another way.
    EXPECT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(hex(outcome.stateHash), hex(expected.state))
        << "the replay ended elsewhere: if gameplay or content changed on purpose, re-record with\n"
           "  skyrift_autoplay --level 1-1 --seed 7 --record tests/replay/level_1_1.touches\n"
           "and update tests/replay/level_1_1.hash";
    EXPECT_EQ(hex(outcome.traceHash), hex(expected.trace));
}

// A level whose pattern draws on the runner's random source, cut short: long
// enough for dodges, hits and the seed to matter, short enough for a test.
constexpr int GALAXY = 1, LEVEL = 5, SEED = 7, FRAMES = 60 * 25;

class Determinism : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        baseline_ = new LevelRun::Outcome(play(nullptr, GALAXY, LEVEL, SEED, FRAMES, &recorded_));
    }
    static void TearDownTestSuite() {
        delete baseline_;
        baseline_ = nullptr;
    }
    static TouchStream recorded_;
    static LevelRun::Outcome* baseline_;
};

TouchStream Determinism::recorded_;
LevelRun::Outcome* Determinism::baseline_ = nullptr;

TEST_F(Determinism, BaselineSeesBullets) {
    // Digests of a run in which nothing flies would agree for trivial reasons.
    EXPECT_EQ(baseline_->frames, FRAMES);
    EXPECT_GT(baseline_->peakBullets, 10);
    EXPECT_LT(baseline_->peakFrame, FRAMES);
    EXPECT_EQ(baseline_->busiest.bullets, baseline_->peakBullets);
    EXPECT_GT(baseline_->busiest.element, 0.0);
    EXPECT_LE(baseline_->busiest.element, 1.0);
    EXPECT_GT(baseline_->busiest.elementFire, 0) << "the busiest element is one of the document's fires";
    EXPECT_LE(baseline_->busiest.ring, baseline_->busiest.element);
    EXPECT_GT(baseline_->peakPressure, 0.0);
    EXPECT_LT(baseline_->bossHp, baseline_->bossMaxHp);
    EXPECT_GT(recorded_.events.size(), 50u);
}

// The replay of the baseline saves its busiest frame as a picture and still ends the same.
TEST_F(Determinism, AReplayCapturesTheBusiestFrame) {
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("skyrift-peak-" + std::to_string(::getpid()) + ".png");
    HeadlessGame::Options options;
    options.seed = SEED;
    HeadlessGame game(options);
    ASSERT_TRUE(game.ready());
    LevelRun::Settings settings;
    settings.galaxyId = GALAXY;
    settings.level = LEVEL;
    settings.maxFrames = FRAMES;
    settings.replay = &recorded_;
    settings.captureFrame = baseline_->peakFrame;
    settings.capturePath = shot.string();
    const LevelRun::Outcome run = LevelRun(settings).play(game);
    EXPECT_EQ(hex(run.stateHash), hex(baseline_->stateHash));
    EXPECT_EQ(run.peakFrame, baseline_->peakFrame);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
}

// How a run differs from the baseline, and whether its digests must agree.
struct Variation {
    const char* name;
    uint32_t seed;
    bool replayed;
    int nudgedEvent;  // index of a move shifted 3 points right, -1 for none
    int droppedEvent; // index of a move left out, -1 for none
    bool drawn;
    bool sameDigests;
};

void PrintTo(const Variation& v, std::ostream* os) {
    *os << v.name;
}

class DeterminismVariation : public Determinism, public ::testing::WithParamInterface<Variation> {};

TEST_P(DeterminismVariation, DigestsFollowSeedAndFinger) {
    const Variation& v = GetParam();
    TouchStream stream = recorded_;
    if (v.nudgedEvent >= 0) {
        ASSERT_LT(size_t(v.nudgedEvent), stream.events.size());
        ASSERT_EQ(stream.events[v.nudgedEvent].phase, TouchStream::Phase::MOVED);
        stream.events[v.nudgedEvent].point.x += 3;
    }
    if (v.droppedEvent >= 0) {
        ASSERT_LT(size_t(v.droppedEvent), stream.events.size());
        stream.events.erase(stream.events.begin() + v.droppedEvent);
    }
    const LevelRun::Outcome run =
        play(v.replayed ? &stream : nullptr, GALAXY, LEVEL, v.seed, FRAMES, nullptr, v.drawn);
    EXPECT_EQ(run.frames, baseline_->frames);
    if (v.sameDigests) {
        EXPECT_EQ(hex(run.stateHash), hex(baseline_->stateHash));
        EXPECT_EQ(hex(run.traceHash), hex(baseline_->traceHash));
        EXPECT_EQ(run.hitsTaken, baseline_->hitsTaken);
        EXPECT_EQ(run.bossHp, baseline_->bossHp);
    } else {
        EXPECT_NE(hex(run.stateHash), hex(baseline_->stateHash));
        EXPECT_NE(hex(run.traceHash), hex(baseline_->traceHash));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DeterminismVariation,
                         ::testing::Values(Variation{"PilotAgain", SEED, false, -1, -1, true, true},
                                           Variation{"ReplayOfThePilot", SEED, true, -1, -1, true, true},
                                           Variation{"ReplayUndrawn", SEED, true, -1, -1, false, true},
                                           Variation{"PilotOtherSeed", SEED + 1, false, -1, -1, true, false},
                                           Variation{"ReplayOtherSeed", SEED + 1, true, -1, -1, true, false},
                                           Variation{"ReplayNudgedMove", SEED, true, 40, -1, true, false},
                                           Variation{"ReplayDroppedMove", SEED, true, -1, 40, true, false}),
                         [](const ::testing::TestParamInfo<Variation>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::tools
