// The game's own launch arguments.
#include "app/LaunchRequest.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace kt_game_skyrift {
namespace {

// Checks launch arguments on two paths. LaunchOptions::parse followed by fromOptions is lenient: a
// level it cannot read leaves galaxy 1, level 1. parseCommandLine is strict: the same mistake
// stops the start with exit code 2 and a one-line error. The strict tests take their surroundings
// from environment(), so the real working directory and variable play no part, while the assets
// test changes the process's own variable and clears it again. The last test plants real folders
// on disk to see which one is picked as content.
TEST(LaunchRequestTest, LevelArgument) {
    const struct {
        std::vector<std::string> arguments;
        int galaxy, level;
        // True when a level was accepted, not merely asked for: "27" has no dash and leaves it
        // false with 1-1 in place. Of two --level flags the first counts, so 3-1 beats the later
        // 2-2. Trailing text, a leading space, a second dash and galaxy 0 each reject the whole
        // value instead of keeping the part that could be read.
        bool given;
    } cases[] = {
        {{}, 1, 1, false},
        {{"--level", "2-7"}, 2, 7, true},
        {{"--headless", "--level", "1-10", "--frames", "3"}, 1, 10, true},
        {{"--level", "3-1", "--level", "2-2"}, 3, 1, true},
        {{"--level"}, 1, 1, false},
        {{"--level", "27"}, 1, 1, false},
        {{"--level", "0-3"}, 1, 1, false},
        {{"--level", "2--3"}, 1, 1, false},
        {{"--level", "2-"}, 1, 1, false},
        {{"--level", "a-b"}, 1, 1, false},
        {{"--level", " 2-3"}, 1, 1, false},
        {{"--level", "2-3x"}, 1, 1, false},
        {{"--level", "99999999-1"}, 1, 1, false},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments)
            joined += a + " ";
        SCOPED_TRACE(joined);
        LaunchRequest r = LaunchRequest::fromOptions(e2d::LaunchOptions::parse(c.arguments));
        EXPECT_EQ(r.galaxyId, c.galaxy);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.levelGiven, c.given);
    }
}

// The variable belongs to the whole process, so it is cleared before the first check and after the
// last use; a value left by the shell or by this test would otherwise decide other results.
TEST(LaunchRequestTest, AssetsFolderFromFlagThenEnvironmentThenBuild) {
    ::unsetenv(LaunchRequest::ASSETS_ENV);
    auto parse = [](std::vector<std::string> arguments) {
        return LaunchRequest::fromOptions(e2d::LaunchOptions::parse(arguments), "/build/assets");
    };
    EXPECT_EQ(parse({}).assetsDir, "/build/assets");
    ::setenv(LaunchRequest::ASSETS_ENV, "/env/assets", 1);
    EXPECT_EQ(parse({}).assetsDir, "/env/assets");
    EXPECT_EQ(parse({"--assets", "/flag/assets"}).assetsDir, "/flag/assets");
    ::setenv(LaunchRequest::ASSETS_ENV, "", 1);
    EXPECT_EQ(parse({}).assetsDir, "/build/assets") << "an empty variable counts as unset";
    ::unsetenv(LaunchRequest::ASSETS_ENV);
    EXPECT_EQ(parse({"--data-dir", "/saves"}).dataDir, "/saves");
    EXPECT_EQ(parse({}).dataDir, "");
}

// fallbackAssets is the real content folder because parseCommandLine refuses a folder without
// data/Craft.json; with a made-up path even the cases meant to proceed would fail. /work/here need
// not exist, since relative paths are joined to it as text.
LaunchRequest::Environment environment(const std::string& assetsFromEnv = "") {
    LaunchRequest::Environment e;
    e.assetsFromEnv = assetsFromEnv;
    e.fallbackAssets = SKYRIFT_ASSETS_DIR;
    e.workingDir = "/work/here";
    return e;
}

TEST(LaunchRequestTest, CommandLineOutcomes) {
    const struct {
        std::vector<std::string> arguments;
        bool proceed;
        // Asking for help or the version also stops the start, but with 0, so a caller can tell it
        // from the 2 of a bad argument.
        int exitCode;
        std::string inOutput;
        std::string inError;
    } cases[] = {
        {{}, true, 0, "", ""},
        {{"--help"}, false, 0, "--data-dir", ""},
        {{"-h"}, false, 0, "--mute", ""},
        {{"--version"}, false, 0, "skyrift " SKYRIFT_VERSION, ""},
        {{"--frames", "abc"}, false, 2, "", "skyrift: --frames: needs a whole number from 1"},
        {{"--frames", "0"}, false, 2, "", "--frames"},
        {{"--frames"}, false, 2, "", "--frames"},
        {{"--level", "9-99"},
         false,
         2,
         "",
         "--level: needs G-L (galaxy from 1, level 1 to 10), got \"9-99\""},
        {{"--level", "1-0"}, false, 2, "", "--level"},
        {{"--level", "x"}, false, 2, "", "--level"},
        {{"--seed", "x"}, false, 2, "", "--seed: needs a whole number from 0 to 4294967295, got \"x\""},
        {{"--seed", "-1"}, false, 2, "", "--seed"},
        {{"--seed", "4294967296"}, false, 2, "", "--seed"},
        {{"--bogus"}, false, 2, "", "--bogus"},
        {{"stray"}, false, 2, "", "stray"},
        {{"--assets", "/nowhere/at/all"},
         false,
         2,
         "",
         "the content folder \"/nowhere/at/all\" does not exist"},
        {{"--assets", SKYRIFT_SOURCE_DIR},
         false,
         2,
         "",
         "is not the game's content folder (it has no data/Craft.json)"},
        {{"--headless", "--frames", "3", "--seed", "4294967295", "--level", "2-10", "--mute"},
         true,
         0,
         "",
         ""},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const LaunchCommand command = LaunchRequest::parseCommandLine(c.arguments, environment());
        EXPECT_EQ(command.outcome.proceed, c.proceed);
        EXPECT_EQ(command.outcome.exitCode, c.exitCode);
        // find("") returns 0 on any string, so the search below passes by itself for an empty
        // expectation. This equality is what proves silence.
        if (c.inOutput.empty()) {
            EXPECT_EQ(command.outcome.output, "");
        }
        EXPECT_NE(command.outcome.output.find(c.inOutput), std::string::npos) << command.outcome.output;
        if (c.inError.empty()) {
            EXPECT_EQ(command.outcome.error, "");
        }
        EXPECT_NE(command.outcome.error.find(c.inError), std::string::npos) << command.outcome.error;
        EXPECT_EQ(command.outcome.error.find('\n'), std::string::npos) << "one line";
    }
}

// Uses the upper ends of the accepted ranges, level 10 and seed 4294967295, the largest 32-bit
// unsigned value, so a narrower or signed type on the way would show.
TEST(LaunchRequestTest, CommandLineValuesReachTheRun) {
    const LaunchCommand command = LaunchRequest::parseCommandLine(
        {"--headless", "--frames", "3", "--seed", "4294967295", "--level", "2-10", "--mute", "--fullscreen",
         "--screenshot", "shot.png", "--data-dir", "saves/../saves2"},
        environment());
    ASSERT_TRUE(command.outcome.proceed) << command.outcome.error;
    EXPECT_TRUE(command.options.headless);
    EXPECT_EQ(command.options.frameLimit(), 3);
    EXPECT_EQ(command.options.seed, 4294967295u);
    EXPECT_EQ(command.options.screenshotPath, "/work/here/shot.png");
    EXPECT_TRUE(command.options.hasGameFlag("--fullscreen"));
    EXPECT_TRUE(command.request.levelGiven);
    EXPECT_EQ(command.request.galaxyId, 2);
    EXPECT_EQ(command.request.level, 10);
    EXPECT_TRUE(command.request.mute);
    // saves/.. cancels out in the text of the path: /work/here/saves/../saves2 becomes
    // /work/here/saves2 without either folder having to exist.
    EXPECT_EQ(command.request.dataDir, "/work/here/saves2");
    EXPECT_EQ(command.request.assetsDir, SKYRIFT_ASSETS_DIR);

    const LaunchCommand plain = LaunchRequest::parseCommandLine({}, environment());
    EXPECT_FALSE(plain.request.levelGiven);
    EXPECT_FALSE(plain.request.mute);
    EXPECT_FALSE(plain.options.headless);
    // 0 is a valid seed, so a missing one has to be an empty optional and not a zero.
    EXPECT_FALSE(plain.options.seed.has_value());
    EXPECT_EQ(plain.options.frameLimit(), -1);
}

TEST(LaunchRequestTest, ContentFolderFromFlagThenEnvironmentMadeAbsolute) {
    const std::filesystem::path assets(SKYRIFT_ASSETS_DIR);
    LaunchRequest::Environment inBuild = environment();
    // Working from the parent makes the folder's bare name a valid relative path to real content,
    // so the result can be compared with the full path.
    inBuild.workingDir = assets.parent_path().string();
    const std::string relative = assets.filename().string();
    EXPECT_EQ(LaunchRequest::parseCommandLine({"--assets", relative}, inBuild).request.assetsDir,
              assets.lexically_normal().string());
    inBuild.assetsFromEnv = "./" + relative;
    EXPECT_EQ(LaunchRequest::parseCommandLine({}, inBuild).request.assetsDir,
              assets.lexically_normal().string());
    // fallbackAssets is valid here, yet it is not used: a folder named by the variable and not
    // found is an error, and the message gives the absolute path that was tried.
    const LaunchCommand wrongEnv = LaunchRequest::parseCommandLine({}, environment("no-such-folder"));
    EXPECT_FALSE(wrongEnv.outcome.proceed);
    EXPECT_NE(wrongEnv.outcome.error.find("/work/here/no-such-folder"), std::string::npos)
        << wrongEnv.outcome.error;
}

// An installed tree keeps its content in <prefix>/share/skyrift beside
// <prefix>/bin; a build tree keeps it in assets/ beside the executable. A
// folder without the catalogues does not count as content.
TEST(LaunchRequestTest, ContentIsFoundFromTheExecutablesFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("skyrift-layout-" + std::to_string(::getpid()));
    const fs::path assets(SKYRIFT_ASSETS_DIR);
    // copy_file throws when the target exists, so each destination must be fresh. The loop ensures
    // that by removing root before every case.
    const auto plantContent = [&](const fs::path& where) {
        fs::create_directories(where / "data");
        for (const char* name : {"Craft.json", "Bullet.json", "Boss.json", "galaxy.json"})
            fs::copy_file(assets / "data" / name, where / "data" / name);
    };
    const struct {
        const char* label;
        // emptyInstalledFolder creates share/skyrift without catalogues: being there is not
        // enough, so the search goes on to bin/assets, or to an empty result if that is absent
        // too.
        bool installed, besideExecutable, emptyInstalledFolder;
        std::string expected;
    } cases[] = {
        {"installed tree", true, false, false, (root / "share" / "skyrift").string()},
        {"build tree", false, true, false, (root / "bin" / "assets").string()},
        {"both: the installed tree wins", true, true, false, (root / "share" / "skyrift").string()},
        {"an empty share folder is passed over", false, true, true, (root / "bin" / "assets").string()},
        {"nothing", false, false, true, ""},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        if (c.installed) plantContent(root / "share" / "skyrift");
        if (c.emptyInstalledFolder) fs::create_directories(root / "share" / "skyrift");
        if (c.besideExecutable) plantContent(root / "bin" / "assets");
        EXPECT_EQ(LaunchRequest::contentBesideExecutable((root / "bin").string()), c.expected) << c.label;
    }
    EXPECT_EQ(LaunchRequest::contentBesideExecutable(""), "");
    fs::remove_all(root);

    // With nothing found and nothing named, the game says so instead of starting blind.
    LaunchRequest::Environment nothing;
    nothing.workingDir = "/work/here";
    const LaunchCommand blind = LaunchRequest::parseCommandLine({}, nothing);
    EXPECT_FALSE(blind.outcome.proceed);
    EXPECT_EQ(blind.outcome.exitCode, 2);
    EXPECT_NE(blind.outcome.error.find("--assets"), std::string::npos) << blind.outcome.error;
    // A phone's package gives the content root itself.
    nothing.platformContent = true;
    EXPECT_TRUE(LaunchRequest::parseCommandLine({}, nothing).outcome.proceed);
}

} // namespace
} // namespace kt_game_skyrift
