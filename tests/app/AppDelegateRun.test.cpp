// Whole headless runs of the game as the desktop entry point starts it: the
// level asked for is the one played, the start-up loading happened first,
// nothing equipped is not saved, and the screenshot is the shown frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "data/AppConst.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "support/HeadlessApp.h"
#include "ui/loading/LoadingScene.h"

namespace kt_game_skyrift {
namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Gives the position of the first line containing the text, or -1. Positions can be compared to
// prove the order of two events: a line at 3 was logged before one at 7.
int lineIndex(const std::string& text) {
    for (size_t i = 0; i < logLines().size(); ++i)
        if (logLines()[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// The real first scene, looked at as soon as it has been run.
class InspectingDelegate : public AppDelegate {
public:
    using AppDelegate::AppDelegate;
    // The zeros stay when no game scene was opened, which the test without a level checks.
    int galaxyId = 0;
    int level = 0;
    int craftId = 0;
    bool firstWasLoading = false;

protected:
    // Lets the real delegate choose its scene, then looks at the result before any further frame
    // runs. A failed start returns early and leaves the fields at their defaults.
    bool runFirstScene() override {
        if (!AppDelegate::runFirstScene()) return false;
        e2d::Director* director = e2d::Director::getInstance();
        // The chosen scene is only pending until this call; the director must switch to it before
        // getRunningScene can show it.
        director->applyPendingScene();
        firstWasLoading = dynamic_cast<LoadingScene*>(director->getRunningScene()) != nullptr;
        // The cast gives null for another kind of scene, such as the loading scene, and the level
        // fields are then left alone.
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        if (scene && scene->gameLayer) {
            galaxyId = scene->gameLayer->levelInfo.galaxyId;
            level = scene->gameLayer->levelInfo.level;
        }
        // Read for whichever scene came up, because the profile belongs to no scene.
        craftId = UserInfo::getInstance()->craftId;
        return true;
    }
};

class AppDelegateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("skyrift-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        auto& files = e2d::FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        savedWritable_ = files.getWritablePath();
        // The resources are the real assets, while everything the run writes goes to the temporary
        // folder.
        files.setResourceRoot(e2d::test::HeadlessApp::defaultAssetsDir());
        files.setWritablePath(dir_.string());
        ::setenv("SKYRIFT_SETTINGS", (dir_ / "none.settings").c_str(), 1);
        // Done after the writable path has changed, so the next instance is created with the new
        // path in force.
        e2d::UserDefault::resetInstanceForTesting();
        // The list is static and may still hold craft from an earlier test; empty, it shows what
        // this run loads.
        CraftData::list.clear();
        logLines().clear();
        e2d::setLogSink([](const std::string& line) { logLines().push_back(line); });
    }
    void TearDown() override {
        e2d::setLogSink(nullptr);
        ::unsetenv("SKYRIFT_SETTINGS");
        auto& files = e2d::FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        files.setWritablePath(savedWritable_);
        // Drops the instance used by this test, after the old paths are back and before its folder
        // is deleted.
        e2d::UserDefault::resetInstanceForTesting();
        std::filesystem::remove_all(dir_);
    }
    // The arguments reach only app.run. A level or mute request goes to the delegate through its
    // constructor, so tests that need one build a LaunchRequest themselves.
    int run(InspectingDelegate& app, std::vector<std::string> arguments) {
        return app.run(e2d::LaunchOptions::parse(arguments));
    }

    std::filesystem::path dir_;
    std::string savedRoot_, savedWritable_;
    std::vector<std::string> savedPaths_;
};

TEST_F(AppDelegateRunTest, OpensTheLevelAskedFor) {
    // The last case has a level of two digits, so reading a single character after the dash would
    // open the wrong one.
    const struct {
        std::vector<std::string> arguments;
        int galaxy, level;
    } cases[] = {
        {{"--headless", "--frames", "2", "--level", "1-1"}, 1, 1},
        {{"--headless", "--frames", "2", "--level", "1-3"}, 1, 3},
        {{"--headless", "--frames", "2", "--level", "2-10"}, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const e2d::LaunchOptions options = e2d::LaunchOptions::parse(c.arguments);
        // The same options serve twice: the request made from them picks the level, and run takes
        // the headless mode and the frame count.
        InspectingDelegate app(LaunchRequest::fromOptions(options));
        EXPECT_EQ(app.run(options), 0);
        EXPECT_EQ(app.galaxyId, c.galaxy);
        EXPECT_EQ(app.level, c.level);
    }
}

TEST_F(AppDelegateRunTest, ALevelWithoutAFileEndsTheRun) {
    const e2d::LaunchOptions options =
        e2d::LaunchOptions::parse({"--headless", "--frames", "2", "--level", "9-9"});
    InspectingDelegate app(LaunchRequest::fromOptions(options));
    EXPECT_NE(app.run(options), 0);
    // lineIndex gives -1 when nothing matches, so 0 or more means that the reason was logged.
    EXPECT_GE(lineIndex("level 9-9 has no file 9_9.json"), 0);
}

TEST_F(AppDelegateRunTest, WithoutALevelTheLoadingSceneComesFirst) {
    InspectingDelegate app;
    ASSERT_EQ(run(app, {"--headless", "--frames", "2"}), 0);
    // Recorded inside runFirstScene, so it describes the first scene and not whichever one is
    // running after the two frames.
    EXPECT_TRUE(app.firstWasLoading);
    EXPECT_EQ(app.galaxyId, 0) << "no level opened";
}

TEST_F(AppDelegateRunTest, LoadsBeforeTheSceneAndSavesNoBorrowedCraft) {
    const e2d::LaunchOptions options =
        e2d::LaunchOptions::parse({"--headless", "--frames", "2", "--level", "1-1"});
    InspectingDelegate app(LaunchRequest::fromOptions(options));
    ASSERT_EQ(app.run(options), 0);
    const int boss = lineIndex("============= Load Boss data");
    const int craft = lineIndex("============= Load CraftData 1");
    const int bullet = lineIndex("============= Load BulletData");
    const int profile = lineIndex("UserInfo::getDataFromCache");
    const int scene = lineIndex("-------- GameScene::init");
    // Only the first index needs this check. Each later one must be greater than the one before,
    // so a missing line, at -1, fails its own comparison.
    ASSERT_GE(boss, 0);
    EXPECT_LT(boss, craft);
    EXPECT_LT(craft, bullet);
    EXPECT_LT(bullet, profile);
    EXPECT_LT(profile, scene);

    ASSERT_FALSE(CraftData::list.empty());
    // The expected craft is the first entry of the loaded list, so the test holds no craft number
    // of its own.
    EXPECT_EQ(app.craftId, CraftData::list.begin()->first) << "a fresh profile flies the first craft";
    // A fresh instance is needed to look at what was stored and not at values still held in
    // memory.
    e2d::UserDefault::resetInstanceForTesting();
    EXPECT_FALSE(e2d::UserDefault::getInstance().hasKey("Key_SR_Guest_Current_Craft_Id"))
        << "the borrowed craft is not written into the player's profile";
    // The stored gold shows that the profile was saved, so the missing craft key is not just the
    // result of an empty store.
    EXPECT_EQ(e2d::UserDefault::getInstance().getIntegerForKey("Key_SR_Guest_Gold"), 100);
}

TEST_F(AppDelegateRunTest, MuteSilencesThisRunWithoutSavingIt) {
    {
        // The inner block destroys the muted delegate before the stored settings are examined.
        LaunchRequest request;
        request.mute = true;
        InspectingDelegate app(request);
        ASSERT_EQ(run(app, {"--headless", "--frames", "2"}), 0);
        EXPECT_FALSE(AppConst::hasSound);
        EXPECT_FALSE(AppConst::hasMusic);
    }
    e2d::UserDefault::resetInstanceForTesting();
    // The default is true, so a key that was never written passes too; only a stored false fails.
    EXPECT_TRUE(e2d::UserDefault::getInstance().getBoolForKey("Key_SR_Guest_has_sound", true));
    EXPECT_TRUE(e2d::UserDefault::getInstance().getBoolForKey("Key_SR_Guest_has_music", true));
    // The switches are globals that the muted run left off. They are turned on by hand, so the
    // second run can fail only if something switches them off again.
    AppConst::hasSound = AppConst::hasMusic = true;

    InspectingDelegate loud;
    ASSERT_EQ(run(loud, {"--headless", "--frames", "2"}), 0);
    EXPECT_TRUE(AppConst::hasSound) << "the next run plays as saved";
    EXPECT_TRUE(AppConst::hasMusic);
}

TEST_F(AppDelegateRunTest, HeadlessScreenshotIsTheDesignSizedFrame) {
    const std::string png = (dir_ / "out.png").string();
    InspectingDelegate app;
    // The delegate is made without a request, so the picture comes from the normal start and not
    // from a chosen level.
    ASSERT_EQ(run(app, {"--headless", "--frames", "60", "--screenshot", png}), 0);
    e2d::Image image;
    ASSERT_TRUE(image.initWithImageFile(png));
    EXPECT_EQ(image.getWidth(), 480);
    EXPECT_EQ(image.getHeight(), 800);
    // The level's background fills the frame: no two corners of a blank clear colour.
    int distinct = 0;
    // The top-left pixel is the reference. Steps of 40 give 20 rows of 12 samples, 240 in all, and
    // more than 100 of them must differ from it in red, green or blue. A frame of one plain colour
    // counts 0.
    const e2d::Color4B first = image.getPixel(0, 0);
    for (int y = 0; y < 800; y += 40) {
        for (int x = 0; x < 480; x += 40) {
            e2d::Color4B p = image.getPixel(x, y);
            // The comparison adds 1 or 0, and alpha is left out of it.
            distinct += (p.r != first.r || p.g != first.g || p.b != first.b);
        }
    }
    EXPECT_GT(distinct, 100) << "the frame has a picture in it";
}

} // namespace
} // namespace kt_game_skyrift
