// The launch hooks: context attributes, the set-up done before the first
// scene, the search-path order, and pausing in the background.
#include "app/AppDelegate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/AppConst.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "support/HeadlessApp.h"

namespace kt_game_skyrift {
namespace {

// The log sink's lambda captures nothing and reaches the lines through this function. They last
// for the whole process, so SetUp empties them before each test.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// What the director and the file search looked like when the first scene was asked for.
struct LaunchState {
    // Tells a snapshot that was taken from one still holding its defaults.
    bool called = false;
    std::vector<std::string> searchPaths;
    e2d::Size designSize;
    double interval = 0;
    // Starts as true, the opposite of what the launch test expects, so a value that was never read
    // can't pass.
    bool displayStats = true;
    std::string viewTitle;
    std::string serverUrl;
};

// Stands in for the real delegate at its last launch step: it records the state at that moment,
// opens no scene and returns firstSceneResult, which lets a test make the launch fail.
class RecordingDelegate : public AppDelegate {
public:
    bool firstSceneResult = true;
    LaunchState state;

protected:
    bool runFirstScene() override {
        e2d::Director* director = e2d::Director::getInstance();
        state.called = true;
        state.searchPaths = e2d::FileUtils::getInstance().getSearchPaths();
        state.designSize = director->getView()->getDesignResolutionSize();
        state.interval = director->getAnimationInterval();
        state.displayStats = director->isDisplayStats();
        state.viewTitle = director->getView()->getTitle();
        state.serverUrl = AppConst::SERVER_URL;
        return firstSceneResult;
    }
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("skyrift-app-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        auto& files = e2d::FileUtils::getInstance();
        // The file search is a process-wide singleton, so its root and paths are saved before the
        // test changes them.
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(root_.string());
        ::setenv("SKYRIFT_SETTINGS", (root_ / "skyrift.settings").c_str(), 1);
        // Leaves the director without a view, the starting point that the launch tests rely on.
        e2d::Director::resetForTests();
        logLines().clear();
        e2d::setLogSink([](const std::string& line) { logLines().push_back(line); });
    }
    void TearDown() override {
        e2d::setLogSink(nullptr);
        e2d::Director::resetForTests();
        ::unsetenv("SKYRIFT_SETTINGS");
        auto& files = e2d::FileUtils::getInstance();
        // The search is pointed back at its old root before the temporary folder is deleted.
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        std::filesystem::remove_all(root_);
    }
    // Creates the folders on the way. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk when the function returns.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    std::filesystem::path root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(AppDelegateTest, ContextAttributesAskFor16BitColourDepthAndStencil) {
    RecordingDelegate app;
    app.initGLContextAttrs();
    e2d::ContextAttributes a = e2d::View::getContextAttributes();
    // Red, green and blue take 5 + 6 + 5 = 16 bits, with no alpha; depth has 16 bits and stencil
    // 8.
    EXPECT_EQ(std::vector<int>({a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits}),
              std::vector<int>({5, 6, 5, 0, 16, 8}));
}

TEST_F(AppDelegateTest, LaunchSetsEverythingUpBeforeTheFirstScene) {
    // SetUp points SKYRIFT_SETTINGS at this path, and the file must exist before the launch reads
    // it.
    write("skyrift.settings", "SERVER_URL=http://game.example:9000/api\n");
    RecordingDelegate app;
    // With no view beforehand, the title checked below can only come from the view made during the
    // launch.
    ASSERT_EQ(e2d::Director::getInstance()->getView(), nullptr);
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    const LaunchState& s = app.state;
    ASSERT_TRUE(s.called);
    EXPECT_EQ(s.viewTitle, "My Game") << "a view is made when the engine gave none";
    // Vectors compare element by element, so this fixes the order of the folders as well as their
    // names; the order decides which of two equal file names is found.
    EXPECT_EQ(s.searchPaths,
              (std::vector<std::string>{"fonts", "gfx", "gfx/bg", "gfx/loading", "gfx/ui", "gfx/boss",
                                        "gfx/craft", "gfx/bullets", "sounds", "data", "data/level", "xml",
                                        "particles", "particles/dust", "particles/flare", "particles/glow",
                                        "particles/smoke", "particles/temp"}));
    EXPECT_EQ(s.designSize, e2d::Size(480, 800));
    EXPECT_EQ(e2d::Director::getInstance()->getView()->getResolutionPolicy(),
              e2d::ResolutionPolicy::EXACT_FIT);
    EXPECT_DOUBLE_EQ(s.interval, 1.0 / 60.0);
    EXPECT_FALSE(s.displayStats);
    EXPECT_EQ(s.serverUrl, "http://game.example:9000/api") << "settings are in force before any scene";

    bool sizeLogged = false;
    // One matching line is enough. Both sizes are the same here because the view made by the
    // launch has the design size.
    for (const auto& line : logLines())
        sizeLogged |=
            line.find("=========== WinSize=480.000000, 800.000000 ::: screenSize=480.000000, 800.000000") !=
            std::string::npos;
    EXPECT_TRUE(sizeLogged);
}

TEST_F(AppDelegateTest, LaunchKeepsAViewTheEngineAlreadyMade) {
    // The frame differs from the 480 by 800 design size on purpose, so the logged screen size
    // shows which view is in use.
    e2d::Director::getInstance()->setView(e2d::View::createWithFrameSize("engine", e2d::Size(720, 1280)));
    RecordingDelegate app;
    app.firstSceneResult = false;
    // runFirstScene is still called and fills the snapshot before it returns false, so the state
    // can be checked after a failed launch.
    EXPECT_FALSE(app.applicationDidFinishLaunching()) << "no first scene: the launch reports it";
    EXPECT_EQ(app.state.viewTitle, "engine");
    EXPECT_EQ(app.state.designSize, e2d::Size(480, 800));
    bool sizeLogged = false;
    for (const auto& line : logLines())
        sizeLogged |= line.find("screenSize=720.000000, 1280.000000") != std::string::npos;
    EXPECT_TRUE(sizeLogged);
}

// Puts one file name in two folders and checks which one the search returns. The first two cases
// hold the same pair in opposite order, showing that the order of creation has no effect.
TEST_F(AppDelegateTest, TheEarlierSearchPathWins) {
    const struct {
        std::vector<const char*> folders; // every folder holding the same file name
        const char* winner;
    } cases[] = {
        {{"gfx", "gfx/ui"}, "gfx"},       {{"gfx/ui", "gfx"}, "gfx"},
        {{"fonts", "gfx"}, "fonts"},      {{"gfx/ui", "gfx/boss"}, "gfx/ui"},
        {{"data/level", "data"}, "data"}, {{"particles/temp", "particles/dust"}, "particles/dust"},
        {{"xml", "particles"}, "xml"},
    };
    RecordingDelegate app;
    // The launch installs the search paths, so it must come before the lookups.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own name, same_0.png, same_1.png and so on, so files left by an
        // earlier case can't answer a later lookup.
        const std::string name = "same_" + std::to_string(n++) + ".png";
        for (const char* folder : c.folders)
            write(std::string(folder) + "/" + name, folder);
        std::string found = e2d::FileUtils::getInstance().fullPathForFilename(name);
        EXPECT_EQ(found, (root_ / c.winner / name).string()) << name;
    }
    // A name found in no folder gives an empty string.
    EXPECT_EQ(e2d::FileUtils::getInstance().fullPathForFilename("nowhere.png"), "");
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndSoundForegroundRestartsThem) {
    // The silent backend lets the playing state be tested without a sound device. The switch is
    // global, so it is turned back at the end.
    e2d::AudioEngine::useSilentBackend(true);
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    write("sounds/bgm_boss.ogg", "silent backend: contents unused");
    RecordingDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    audio.playBackgroundMusic(AppConst::SOUND_BGM, true);
    // Without music playing first, the check that the background stops it would pass for nothing.
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    e2d::Director* director = e2d::Director::getInstance();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    app.applicationWillEnterForeground();
    // Nothing in the test starts the music again, so playback here must come from the foreground
    // hook.
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    e2d::AudioEngine::useSilentBackend(false);
}

} // namespace
} // namespace kt_game_skyrift
