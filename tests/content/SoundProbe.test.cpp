// The synthesised sounds, decoded as the game decodes them: clean effects and a boss track
// that loops without a click. The seam measure itself is proven on loops made in memory.
#include "tests/content/SoundProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kt_game_skyrift::testing {
namespace {

namespace fs = std::filesystem;

const std::string SOUNDS = std::string(SKYRIFT_ASSETS_DIR) + "/sounds/";

class SynthesisedSounds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(probe.ready()) << probe.error(); }
    SoundProbe probe;
};

TEST_F(SynthesisedSounds, EffectsAreShortUnclippedAndEndInSilence) {
    int effects = 0;
    for (const auto& entry : fs::directory_iterator(SOUNDS)) {
        if (entry.path().extension() != ".mp3") continue;
        ++effects;
        const std::string name = entry.path().filename().string();
        std::vector<int16_t> samples = probe.decode(entry.path().string());
        ASSERT_FALSE(samples.empty()) << name << " does not decode";
        EXPECT_LE(samples.size(), size_t(3.5 * SoundProbe::RATE)) << name << " is too long for an effect";
        EXPECT_LT(SoundProbe::peak(samples), 32000) << name << " clips";
        EXPECT_GT(SoundProbe::peak(samples), 8000) << name << " is too quiet to hear over the music";
        // A sound that starts or is cut on a loud sample clicks: it must rise from silence
        // (its first 0.2 ms stay quiet) and die away (its last 2 ms are near silence).
        EXPECT_LT(SoundProbe::edgeLevel(samples, 8, false), 2000) << name << " starts with a click";
        EXPECT_LT(SoundProbe::edgeLevel(samples, 88, true), 600) << name << " ends with a click";
    }
    EXPECT_GE(effects, 11);
}

TEST_F(SynthesisedSounds, BossTrackLoopsSampleExactWithoutAClick) {
    std::vector<int16_t> samples = probe.decode(SOUNDS + "bgm_boss.ogg");
    ASSERT_FALSE(samples.empty());
    // Eight bars at 120 beats a minute: any padding or trimming would move the seam.
    EXPECT_EQ(samples.size(), size_t(16 * SoundProbe::RATE));
    EXPECT_LE(SoundProbe::seamRatio(samples), 1.5);
    EXPECT_LT(SoundProbe::peak(samples), 32000);
}

// Each galaxy's battle track: 64 bars at 120 beats a minute that loop sample-exact, and no
// 16-second stretch of it a copy of another (sections, not one loop played eight times).
TEST_F(SynthesisedSounds, BattleTracksLoopForTwoMinutesInSectionsThatDiffer) {
    for (int galaxy = 1; galaxy <= 3; ++galaxy) {
        const std::string name = "bgm_galaxy_" + std::to_string(galaxy) + ".ogg";
        std::vector<int16_t> samples = probe.decode(SOUNDS + name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(samples.size(), size_t(128 * SoundProbe::RATE)) << name;
        EXPECT_LE(SoundProbe::seamRatio(samples), 1.5) << name;
        EXPECT_LT(SoundProbe::peak(samples), 32000) << name;
        const size_t window = 16 * SoundProbe::RATE;
        for (size_t a = 0; a + window <= samples.size(); a += window) {
            for (size_t b = a + window; b + window <= samples.size(); b += window) {
                double difference = 0, level = 0;
                for (size_t i = 0; i < window; ++i) {
                    difference += std::abs(double(samples[a + i]) - double(samples[b + i]));
                    level += std::abs(double(samples[a + i]));
                }
                EXPECT_GT(difference / std::max(level, 1.0), 0.08)
                    << name << ": seconds " << a / SoundProbe::RATE << " and " << b / SoundProbe::RATE << " sound alike";
            }
        }
    }
}

// ---- the seam measure ---------------------------------------------------------------------------

std::vector<int16_t> sineLoop(double frequency, double seconds) {
    std::vector<int16_t> samples(size_t(seconds * SoundProbe::RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(std::lround(12000 * std::sin(2 * M_PI * frequency * double(i) / SoundProbe::RATE)));
    }
    return samples;
}

struct LoopCase {
    const char* name;
    double frequency;
    bool seamless;
};

class SeamRatio : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SeamRatio, TellsASeamlessLoopFromAClick) {
    const LoopCase& c = GetParam();
    const double ratio = SoundProbe::seamRatio(sineLoop(c.frequency, 1.0));
    if (c.seamless) {
        EXPECT_LE(ratio, 1.5);
    } else {
        EXPECT_GT(ratio, 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(SoundProbe, SeamRatio,
                         ::testing::Values(LoopCase{"WholePeriods", 441.0, true},
                                           LoopCase{"CutNearPeak", 441.25, false},
                                           LoopCase{"CutNearTrough", 440.75, false}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::testing
