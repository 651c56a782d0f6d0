// The profile across process lifetimes: what one run stores, the next run
// reads back; a store file damaged on disk neither crashes the game nor is
// lost; and the credentials never reach the log.
#include "data/UserInfo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <tuple>

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Everything of the profile that the store keeps, comparable in one go.
auto snapshot(const UserInfo& u) {
    std::vector<std::tuple<int, int, std::vector<int>, std::vector<int>>> scores;
    for (const auto& [id, info] : u.scoreInfos)
        scores.emplace_back(info->galaxyId, info->currentLevel, info->bestTimes, info->numStars);
    return std::make_tuple(u.userId, u.userName, u.displayName, u.avatar, u.userType, u.session, u.loggedIn,
                           u.firstLogin, u.gold, u.craftId, u.bulletId, u.galaxyId, u.ownedCrafts,
                           u.ownedBullets, u.craftLevels, u.bulletLevels, scores, AppConst::hasSound,
                           AppConst::hasMusic);
}

class UserInfoStoreTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        fillCatalogues(3, 2, 2);
    }
    UserInfo& user() { return *UserInfo::getInstance(); }

    // A logged-in player some way into the game, saved the way the game saves.
    void playAndSave() {
        user().userId = "u7";
        user().userName = "ann";
        user().displayName = "Ann K";
        user().avatar = "http://127.0.0.1/a.png";
        user().userType = "google";
        user().session = "sess-1";
        user().loggedIn = true;
        user().saveUserInfo(false);
        AppConst::hasSound = false;
        AppConst::hasMusic = true;
        user().saveSoundMusicConfig(true);
        user().getDataFromCache();
        // Completing the tutorial is what clears the first-login flag.
        e2d::UserDefault::getInstance().setBoolForKey("Key_SR_google_sess-1_First_Login", false);
        user().firstLogin = false;
        user().updateGold(230);
        user().ownedCrafts = {2, 1};
        user().ownedBullets = {2};
        user().craftId = 2;
        user().bulletId = 2;
        user().galaxyId = 2;
        user().upgradeLevelOfCraft(2);
        user().upgradeLevelOfBullet(2);
        user().scoreInfos.at(1)->currentLevel = 10;
        user().scoreInfos.at(2)->currentLevel = 1;
        for (int level = 1; level <= 10; ++level)
            user().updateBestTimeAndStar(1, level, 30 + level, level % 4);
        user().updateBestTimeAndStar(2, 1, 77, 2);
        user().saveDataToCache();
    }

    // A new process's view: store loaded afresh from its file, profile blank.
    void restart() {
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath());
        resetProfile();
        AppConst::hasSound = AppConst::hasMusic = true;
        user().getDataFromCache();
    }

    std::vector<std::string> filesHolding(const std::string& bytes) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            if (entry.is_regular_file() && readFile(entry.path().string()) == bytes)
                found.push_back(entry.path().filename().string());
        }
        return found;
    }
};

TEST_F(UserInfoStoreTest, AnotherProcessReadsBackTheSameProfile) {
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        playAndSave();
        // Leave without any clean-up: only what was flushed may count.
        ::_exit(::testing::Test::HasFailure() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // What the child held in memory, rebuilt here without touching the file.
    std::string savedFile = readFile(storePath());
    ASSERT_FALSE(savedFile.empty());
    e2d::UserDefault::getInstance().setFilePath(dir() + "/scratch.xml");
    playAndSave();
    auto expected = snapshot(user());

    restart();
    EXPECT_EQ(snapshot(user()), expected);
    EXPECT_EQ(user().gold, 330);
    EXPECT_EQ(user().craftLevels.at(2), 2);
    EXPECT_EQ(user().scoreInfos.at(1)->bestTimes[9], 40);
    EXPECT_FALSE(user().tutorialActive);

    // Reading changes nothing: a second restart gives the same profile again.
    restart();
    EXPECT_EQ(snapshot(user()), expected);
}

TEST_F(UserInfoStoreTest, ACorruptStoreFileNeverCrashesAndIsNeverLost) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n not a store at all <<<"); }},
        {"NUL bytes", [](const std::string& good) { return good.substr(0, 40) + std::string(8, '\0'); }},
        {"wrong root", [](const std::string&) { return std::string("<?xml version=\"1.0\"?><plist/>"); }},
        {"bad entry type",
         [](const std::string& good) {
             std::string text = good;
             size_t at = text.find("type=\"");
             return at == std::string::npos ? text : text.replace(at, 6, "type=\"Q");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            std::filesystem::remove(entry);
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath());
        resetProfile();
        playAndSave();
        const std::string damaged = c.damage(readFile(storePath()));
        write(e2d::UserDefault::FILE_NAME, damaged);

        restart();
        // Nothing readable: the game starts as a fresh guest instead of failing.
        EXPECT_EQ(user().name, "Guest");
        EXPECT_EQ(user().gold, 100);
        EXPECT_EQ(user().scoreInfos.at(1)->currentLevel, 0);
        EXPECT_TRUE(logContains("corrupt"));

        // Playing on and saving must not overwrite the damaged bytes.
        user().updateGold(5);
        user().saveDataToCache();
        std::vector<std::string> holders = filesHolding(damaged);
        ASSERT_EQ(holders.size(), 1u) << "the damaged file is kept somewhere";
        EXPECT_NE(holders[0], e2d::UserDefault::FILE_NAME);
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath());
        EXPECT_EQ(e2d::UserDefault::getInstance().getIntegerForKey("Key_SR_Guest_Gold"), 105)
            << "the new progress is stored in a fresh file";
    }
}

TEST_F(UserInfoStoreTest, CredentialsNeverReachTheLog) {
    const std::string session = "SESSION-5ecret-d41d8cd9";
    const std::string token = "TOKEN-EAAJ-0b1e9f8c";
    user().userType = "facebook";
    user().session = session;
    user().accessToken = token;
    user().loggedIn = true;
    user().saveUserInfo(true);
    user().saveSoundMusicConfig(true);
    user().getDataFromCache();
    user().accessToken = token;
    user().updateGold(10);
    user().upgradeLevelOfCraft(1);
    user().upgradeLevelOfBullet(1);
    user().updateBestTimeAndStar(1, 1, 44, 2);
    user().saveDataToCache();
    user().getGuestDataMap();
    user().syncGuestData();
    user().saveDataToCache();
    user().clearGuestData();
    // The failure paths log too: a store that refuses to write.
    std::filesystem::create_directories(dir() + "/blocked.xml");
    e2d::UserDefault::getInstance().setFilePath(dir() + "/blocked.xml");
    user().saveDataToCache();
    user().logout();

    ASSERT_TRUE(logContains("UserInfo::saveCraftLevel")) << "the log sink must have seen the run";
    ASSERT_TRUE(logContains("blocked.xml")) << "the failed flush must have been logged";
    for (const std::string& line : capturedLog()) {
        EXPECT_EQ(line.find(session), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("5ecret"), std::string::npos) << line;
    }
}

} // namespace
} // namespace kt_game_skyrift::testing
