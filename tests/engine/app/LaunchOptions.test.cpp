/*
 * Checks how a command line is split into engine options and arguments left for the game. A table
 * of cases feeds one parameterised test that compares every parsed field, so a case also shows
 * that the options it doesn't mention keep their defaults. A separate test covers the lookups the
 * game makes in its own share of the arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"

using e2d::LaunchOptions;

namespace {

// One command line and the complete result expected from it. An empty screenshot path means none
// was requested, and a frame limit of -1 means no limit.
struct ParseCase {
    // Also becomes the test's name, so it must stay unique after its punctuation has been
    // replaced.
    const char* what;
    std::vector<std::string> arguments;
    bool headless;
    int frameLimit;
    std::string screenshot;
    long long seed; // -1: not given
    std::vector<std::string> game;
};

class LaunchOptionsParse : public ::testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(LaunchOptionsParse, ParsesEngineOptionsAndKeepsTheRestForTheGame) {
    const ParseCase& c = GetParam();
    const LaunchOptions options = LaunchOptions::parse(c.arguments);
    EXPECT_EQ(options.headless, c.headless);
    // The limit depends on the mode when no valid count is given: the default number of frames if
    // headless, -1 for a window.
    EXPECT_EQ(options.frameLimit(), c.frameLimit);
    EXPECT_EQ(options.screenshotPath, c.screenshot);
    // The cast makes both branches long long, so the largest seed, 4294967295, cannot be confused
    // with the -1 for a missing one.
    EXPECT_EQ(options.seed ? static_cast<long long>(*options.seed) : -1, c.seed);
    EXPECT_EQ(options.gameArguments, c.game);
}

// A number counts only if the whole argument parses and is in range, so "12x" and "3.5" are
// dropped. Rejected options and their values are still consumed: the game's list stays empty in
// those cases, as it does for an option whose value is missing at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsParse,
    ::testing::Values(
        ParseCase{"nothing: a window forever", {}, false, -1, "", -1, {}},
        ParseCase{"headless default frames",
                  {"--headless"},
                  true,
                  LaunchOptions::DEFAULT_HEADLESS_FRAMES,
                  "",
                  -1,
                  {}},
        ParseCase{"everything",
                  {"--headless", "--frames", "60", "--screenshot", "out.png", "--seed", "7"},
                  true,
                  60,
                  "out.png",
                  7,
                  {}},
        ParseCase{"window with a frame limit", {"--frames", "3"}, false, 3, "", -1, {}},
        ParseCase{"game arguments in order",
                  {"--level", "1-3", "--headless", "--demo-widgets"},
                  true,
                  LaunchOptions::DEFAULT_HEADLESS_FRAMES,
                  "",
                  -1,
                  {"--level", "1-3", "--demo-widgets"}},
        ParseCase{"largest seed", {"--seed", "4294967295"}, false, -1, "", 4294967295LL, {}},
        ParseCase{"bad frame counts are ignored",
                  {"--headless", "--frames", "ten", "--frames", "-5", "--frames", "0"},
                  true,
                  LaunchOptions::DEFAULT_HEADLESS_FRAMES,
                  "",
                  -1,
                  {}},
        ParseCase{
            "trailing garbage in a number", {"--frames", "12x", "--seed", "3.5"}, false, -1, "", -1, {}},
        ParseCase{"seed out of range", {"--seed", "4294967296"}, false, -1, "", -1, {}},
        ParseCase{"missing value at the end",
                  {"--headless", "--screenshot"},
                  true,
                  LaunchOptions::DEFAULT_HEADLESS_FRAMES,
                  "",
                  -1,
                  {}},
        ParseCase{
            "the last of a repeated option wins", {"--frames", "5", "--frames", "9"}, false, 9, "", -1, {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "largest seed" becomes
        // "largest_seed". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(LaunchOptionsGame, FlagsAndValues) {
    // Laid out as main receives it, with the program name first and counted in the 5. "--name"
    // comes last so that no value follows it.
    const char* argv[] = {"skyrift", "--level", "2-5", "--demo-widgets", "--name"};
    const LaunchOptions options = LaunchOptions::parse(5, argv);
    EXPECT_TRUE(options.hasGameFlag("--demo-widgets"));
    EXPECT_FALSE(options.hasGameFlag("--headless"));
    EXPECT_EQ(options.gameValue("--level"), "2-5");
    EXPECT_EQ(options.gameValue("--name", "none"), "none") << "a flag without a value";
    EXPECT_EQ(options.gameValue("--missing", "fallback"), "fallback");
}
