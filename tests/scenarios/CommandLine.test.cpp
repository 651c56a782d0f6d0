// The desktop command lines as a player types them: the real game and tool
// executables, each run as its own process, with their exit codes and the
// text they print.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built executables through the shell and checks exit codes, printed text and saved
// files. The fixture gives each test an empty scratch folder, run captures both output streams
// there, and game adds the settings and save paths that keep a run inside it. An exitCode of -1
// means that no normal exit was seen.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. A leftover folder from an earlier process with the same id is removed first.
        dir = fs::temp_directory_path() / ("skyrift-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `command` runs from `workingDir` with its output captured.
    ProcessRun run(const std::string& command, const fs::path& workingDir = {}) const {
        const fs::path out = dir / "out.txt";
        const fs::path err = dir / "err.txt";
        std::string line = command + " >" + out.string() + " 2>" + err.string();
        // The scratch paths are absolute, so the redirected output still lands there after the cd.
        if (!workingDir.empty()) line = "cd '" + workingDir.string() + "' && " + line;
        const int status = std::system(line.c_str());
        ProcessRun result;
        // The value from std::system is a wait status, not the exit code: on Linux, exit code 2
        // arrives as 512 and has to be unpacked.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }
    // A run of the game that saves nothing in the player's own folders.
    std::string game(const std::string& arguments) const {
        // The setting is a shell assignment in front of the program, so callers may put more
        // assignments or an env command before this string, but no program name.
        return "SKYRIFT_SETTINGS=" + (dir / "none.settings").string() + " " + SKYRIFT_GAME_BINARY +
               " --data-dir " + (dir / "saves").string() + " " + arguments;
    }

    fs::path dir;
};

TEST_F(CommandLineTest, EveryProgramAnswersHelpVersionAndMistakes) {
    const std::string programs[] = {SKYRIFT_GAME_BINARY, SKYRIFT_AUTOPLAY_BINARY,
                                    SKYRIFT_PATTERN_VIEWER_BINARY};
    const struct {
        std::string arguments;
        int exitCode;
        std::string inOut;
        std::string inErr;
    } cases[] = {
        {"--help", 0, "--assets", ""},
        {"--version", 0, " " SKYRIFT_VERSION "\n", ""},
        {"--no-such-option", 2, "", "--no-such-option"},
        {"--level 9-99", 2, "", "--level: needs G-L"},
        {"--seed x", 2, "", "--seed: needs a whole number"},
        {"--assets /no/such/folder", 2, "", "the content folder \"/no/such/folder\" does not exist"},
    };
    for (const std::string& program : programs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(program + " " + c.arguments);
            const ProcessRun r = run(program + " " + c.arguments);
            EXPECT_EQ(r.exitCode, c.exitCode);
            // An empty inOut means that nothing may be printed. The find below cannot show that,
            // since an empty string is found at 0 in any text.
            if (c.inOut.empty()) {
                EXPECT_EQ(r.out, "");
            }
            EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
            if (c.inErr.empty()) {
                EXPECT_EQ(r.err, "");
            } else {
                EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
                // The first newline must be the last character: in "no\n" it is at 2 and the size
                // is 3. Empty output would pass too, as npos equals 0 - 1, but the search above
                // has already ruled that out.
                EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
            }
        }
    }
}

TEST_F(CommandLineTest, GameRefusesBadValuesBeforeStarting) {
    const struct {
        std::string arguments;
        std::string inErr;
    } cases[] = {
        {"--frames abc", "skyrift: --frames: needs a whole number from 1"},
        {"--headless --frames", "--frames"},
        {"--assets " SKYRIFT_SOURCE_DIR, "is not the game's content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProcessRun r = run(game(c.arguments));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "saves")) << "nothing started, so nothing saved";
    }
    // Here the folder comes from the environment and does exist, so the refusal must rest on what
    // it contains.
    const ProcessRun empty = run("SKYRIFT_ASSETS=" + dir.string() + " " + game("--headless --frames 1"));
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.err.find("is not the game's content folder"), std::string::npos) << empty.err;
}

// A windowed start that cannot go on ends with status 1 and says why, never
// with a signal: without a display (SDL would fall back on an invisible
// window) in one line, and with a window that the launch cannot fill.
TEST_F(CommandLineTest, AWindowedStartThatCannotGoOnEndsCleanly) {
    // Covers a session without a runtime folder and one whose runtime folder is the build folder.
    // The -u form has to stay ahead of the assignments, because env reads its options first.
    for (const char* session : {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=" SKYRIFT_BINARY_DIR}) {
        const ProcessRun noDisplay =
            run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + session +
                " SDL_AUDIODRIVER=dummy " + game("--frames 5"));
        EXPECT_EQ(noDisplay.exitCode, 1) << session;
        EXPECT_NE(noDisplay.err.find("no display"), std::string::npos) << noDisplay.err;
        EXPECT_EQ(noDisplay.err.find('\n'), noDisplay.err.size() - 1)
            << "exactly one line: " << noDisplay.err;
    }

    // The offscreen driver provides a window without a display, so the launch gets as far as the
    // level. Level 9-9 ends with 1 here, while 9-99 is refused as an argument with 2.
    const ProcessRun noLevel =
        run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game("--level 9-9 --frames 5"));
    EXPECT_EQ(noLevel.exitCode, 1) << noLevel.err;
    EXPECT_NE(noLevel.err.find("9-9"), std::string::npos) << noLevel.err;
}

TEST_F(CommandLineTest, RelativeContentFolderShowsTheSameFrameAsTheAbsoluteOne) {
    const fs::path assets(SKYRIFT_ASSETS_DIR);
    // The same seed and frame count in all three runs is what allows the pictures to be compared
    // byte for byte.
    const std::string frames = " --headless --frames 30 --seed 7 --screenshot ";
    const ProcessRun absolute =
        run(game("--assets " + assets.string() + frames + (dir / "absolute.png").string()));
    ASSERT_EQ(absolute.exitCode, 0) << absolute.err;
    // The screenshot path is relative as well, so the picture lands in the parent of the content
    // folder and is removed at the end.
    const ProcessRun relative =
        run(game("--assets " + assets.filename().string() + frames + "relative.png"), assets.parent_path());
    ASSERT_EQ(relative.exitCode, 0) << relative.err;
    const ProcessRun fromEnv = run("SKYRIFT_ASSETS=./" + assets.filename().string() + " " +
                                       game(frames + (dir / "env.png").string()),
                                   assets.parent_path());
    ASSERT_EQ(fromEnv.exitCode, 0) << fromEnv.err;

    const fs::path relativeShot = assets.parent_path() / "relative.png";
    const std::string expected = slurp(dir / "absolute.png");
    // slurp gives an empty string for a file it cannot open, so without this check three missing
    // pictures would count as equal.
    EXPECT_GT(expected.size(), 10000u) << "a drawn frame, not a black one";
    EXPECT_EQ(slurp(relativeShot), expected);
    EXPECT_EQ(slurp(dir / "env.png"), expected);
    fs::remove(relativeShot);
}

TEST_F(CommandLineTest, ToolsTakeARelativeContentFolder) {
    const fs::path assets(SKYRIFT_ASSETS_DIR);
    const ProcessRun r =
        run(std::string(SKYRIFT_PATTERN_VIEWER_BINARY) + " --level 1-1 --turns 60 --assets " +
                assets.filename().string() + " --out " + (dir / "trail.png").string(),
            assets.parent_path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "trail.png"));
}

} // namespace
